#pragma once

#include "platform/files.h"

namespace quilora {

// Takes away, where it can, whatever rights others have to a file. Its bytes and stamp stay.
void restrict_to_owner(const Path& path);

}  // namespace quilora
