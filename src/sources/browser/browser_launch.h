#pragma once

#include <string_view>

#include "platform/file_lock.h"
#include "platform/process.h"
#include "sources/store_page.h"

// What the headless and the kept browser have in common.
namespace quilora {

struct BrowserLaunch {
    Path profile;
    // Two browsers cannot share a profile, so this must outlive the browser.
    FileLock profile_lock;
    // Quiet, on that profile, and without an address yet.
    Command command;
};

// Takes the first profile of that family, in the data folder, that no thread or process is using.
Result<BrowserLaunch, StoreFailure> prepare_browser_launch(std::string_view profile_family);

// What a browser's network error, such as "ERR_CONNECTION_REFUSED", means for the store.
StoreFailure explain_load_error(std::string_view error);

// Leaves the details in navegador.log.
StoreFailure report_browser_fault(std::string_view url, std::string_view details);

}  // namespace quilora
