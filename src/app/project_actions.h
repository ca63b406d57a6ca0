#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"

namespace quilora {

// Each of these saves.
void switch_project(App& app, std::size_t index);
// The new project becomes the current one.
void add_project(App& app, std::string name, std::optional<double> cap);
void edit_project(App& app, std::size_t index, std::string name, std::optional<double> cap);
// The first project becomes the current one. Another must be left.
void remove_project(App& app, std::size_t index);

// Points an open editor at its project's place in the list that is about to replace the projects,
// or closes it when that place is in any doubt.
void follow_edited_project(App& app, const std::vector<Proyecto>& projects);

}  // namespace quilora
