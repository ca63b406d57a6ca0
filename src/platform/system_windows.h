#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <system_error>
#include <utility>

// What the Windows sources of this folder share.
namespace quilora::windows {

// Between UTF-8 and the system's UTF-16. What is not valid becomes U+FFFD.
std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

// The thread's last error, comparable with std::errc.
std::error_code last_error();

// Owns a kernel handle. Both of the system's values for "none" leave it empty.
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle)
        : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.release()) {}
    OwnedHandle& operator=(OwnedHandle other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~OwnedHandle() {
        if (handle_) CloseHandle(handle_);
    }

    explicit operator bool() const { return handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    HANDLE release() { return std::exchange(handle_, nullptr); }

private:
    HANDLE handle_ = nullptr;
};

// Appends one block. False at the end of the input, or on a failure, which it leaves in `code`.
bool read_some(HANDLE handle, std::string& bytes, std::error_code& code);
std::error_code read_all(HANDLE handle, std::string& bytes);
std::error_code write_all(HANDLE handle, std::string_view bytes);

}  // namespace quilora::windows
