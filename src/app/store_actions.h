#pragma once

#include "app/app.h"

namespace quilora {

// The user's own store that the form describes, not yet verified.
Fuente add_store_from_form(const AddStoreForm& form);

}  // namespace quilora
