#pragma once

#include "base/result.h"
#include "platform/environment.h"
#include "platform/files.h"

// The system's daily start of `--pedidos` at 7:00: a scheduled task on Windows, one marked line of
// the user's crontab elsewhere. Both operations block, and an error's text is the cause alone.
namespace quilora {

// Replaces the task when there is one.
Result<void> create_daily_task(System system, const Path& executable);
Result<void> delete_daily_task(System system);

}  // namespace quilora
