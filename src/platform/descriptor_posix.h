#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace quilora::posix {

// Owns a file descriptor.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(other.release()) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor() {
        if (*this) close(number_);
    }

    explicit operator bool() const { return number_ >= 0; }
    int get() const { return number_; }
    int release() { return std::exchange(number_, -1); }

private:
    int number_;
};

inline std::error_code last_error() {
    return {errno, std::generic_category()};
}

// Appends until the end of the input, or until one that does not block has nothing more for now.
std::error_code read_all(int descriptor, std::string& bytes);
// Takes what it wrote off `bytes`. A reader that has gone is an error, not a signal.
std::error_code write_all(int descriptor, std::string_view& bytes);

}  // namespace quilora::posix
