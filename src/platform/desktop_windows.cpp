#include "platform/system_windows.h"

#include <objbase.h>
#include <shellapi.h>

#include "platform/native.h"

namespace quilora {
namespace {

// ShellExecuteW answers an error with a number up to this one.
constexpr INT_PTR LAST_SHELL_ERROR = 32;

}  // namespace

Result<void> native::open_with_default_program(std::string_view target) {
    // Some handlers need COM. It stays on, since they may finish after the call returns.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring wide = windows::widen(target);
    const auto outcome = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, nullptr, wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (outcome > LAST_SHELL_ERROR) return {};
    if (outcome == SE_ERR_NOASSOC) return fail("no hay un programa para abrirlo");
    return describe_failure(windows::last_error());
}

}  // namespace quilora
