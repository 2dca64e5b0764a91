/*
 * Remembers a variable's value, changes it, and restores it on destruction.
 */
#include "support/ScopedEnv.h"

#include <cstdlib>

namespace cam::test {

namespace {

void Put(const std::string& name, const char* value) {
    if (value)
        setenv(name.c_str(), value, 1);
    else
        unsetenv(name.c_str());
}

}  // namespace

ScopedEnv::ScopedEnv(const std::string& name, const char* value) : name_(name) {
    // Copied before Put, which may invalidate getenv's pointer. A variable set to "" counts as
    // present.
    if (const char* now = std::getenv(name.c_str())) previous_ = now;
    Put(name_, value);
}

ScopedEnv::~ScopedEnv() {
    Put(name_, previous_ ? previous_->c_str() : nullptr);
}

}  // namespace cam::test
