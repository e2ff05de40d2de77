/*
 * Saves a variable's value, changes it, and puts the old value back on destruction.
 */
#include "tests/support/scoped_env.h"

#include <cstdlib>

namespace qv::test {

namespace {

void put(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // Copied before put() runs, since setenv may invalidate getenv's pointer; an unset variable
    // leaves old_ empty and is removed again.
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    put(name_, value);
}

ScopedEnv::~ScopedEnv() { put(name_, old_); }

}  // namespace qv::test
