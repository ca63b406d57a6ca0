#pragma once

#include "base/result.h"
#include "platform/files.h"

// The files that this process could make nothing of. One stays noted even if it reads later,
// because whoever got nothing from it is about to save a value that lacks what it holds.
namespace quilora {

void note_unread_file(const Path& path);
// For when what it holds has been taken in after all.
void forget_unread_file(const Path& path);
// Ahead of replacing a file: keeps it aside when it is noted, and then forgets it.
Result<void> keep_unread_file(const Path& path, FileAccess access = FileAccess::Usual);

}  // namespace quilora
