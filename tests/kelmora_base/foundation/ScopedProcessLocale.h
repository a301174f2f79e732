#pragma once

// Switches both the C++ global locale and the C library locale for the lifetime of the
// object and restores the previous ones afterwards.

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

class ScopedProcessLocale {
public:
    explicit ScopedProcessLocale(const char* name) : previousCxx_(std::locale())
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previousC_ = current ? current : "C";
        std::locale::global(std::locale(name));
        if (!std::setlocale(LC_ALL, name)) {
            restore();
            throw std::runtime_error(std::string("setlocale failed for ") + name);
        }
    }
    ~ScopedProcessLocale() { restore(); }

    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;

    // Whether the named locale exists on this machine.
    static bool available(const char* name)
    {
        try {
            std::locale probe(name);
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

private:
    void restore()
    {
        std::locale::global(previousCxx_);
        std::setlocale(LC_ALL, previousC_.c_str());
    }

    std::locale previousCxx_;
    std::string previousC_;
};
