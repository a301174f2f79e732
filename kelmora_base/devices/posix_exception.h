#pragma once

#include <stdexcept>
#include <string>

namespace kelmora {

// A failing system call (code is its errno) or a usage error of a descriptor (code usage_error).
class posix_exception : public std::runtime_error {
public:
    static constexpr int usage_error = -1;

    posix_exception(const std::string& message, int code);

    int code() const noexcept { return code_; }

private:
    int code_;
};

} // namespace kelmora
