#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "base/result.h"
#include "platform/files.h"

// What each system provides to the shared code of this folder, and to nobody else.
namespace quilora::native {

using LockHandle = std::intptr_t;

// Does not keep others from replacing the file meanwhile.
std::error_code read_whole_file(const Path& path, std::string& bytes);
// Returns once the bytes are on the disk. `file_exists` when the name is taken; after any other
// failure nothing is left behind. With `held`, the file stays held from its creation until
// `unlock`, or until this process ends: `remove_if_abandoned` leaves it alone meanwhile, and the
// file can still be renamed or removed.
std::error_code create_file(const Path& path, std::string_view bytes, FileAccess access,
                            LockHandle* held = nullptr);
// Removes a file made by `create_file` with `held` once nobody holds it, unless it was written
// less than `settling` ago. True when it went.
bool remove_if_abandoned(const Path& path, std::chrono::seconds settling);
// In one step, over whatever file is there.
std::error_code replace_file(const Path& from, const Path& to);
// Fails when the name is taken.
std::error_code create_private_dir(const Path& path);

// Creates the file when missing. `device_or_resource_busy` while a process or thread holds it.
std::error_code try_lock(const Path& path, LockHandle& lock);
void unlock(LockHandle lock);

// The name of a program's file on this system.
std::string executable_name(std::string_view program);
bool is_executable_file(const Path& path);

// An address or an absolute path. No shell sees it, and the program is not waited for.
Result<void> open_with_default_program(std::string_view target);

}  // namespace quilora::native
