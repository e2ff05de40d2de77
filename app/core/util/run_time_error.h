#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qv::app {

// A run-time error raised by the program's own routines and caught by the
// error handling of the command that called them; carries the error number
// that messages and stored behaviour are written in.
class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(int32_t number)
        : std::runtime_error("run-time error " + std::to_string(number)), number_(number) {}
    int32_t number() const { return number_; }

private:
    int32_t number_;
};

}  // namespace qv::app
