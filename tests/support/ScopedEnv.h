#pragma once
// One environment variable set (or removed) for the life of the object, and put back as it was
// when the object goes, also when an assertion ends the test early: the tests of a layer share
// one process, so a variable one test changes must not reach the next.

#include <optional>
#include <string>

namespace cam::test {

class ScopedEnv {
  public:
    // `value` null: the variable is removed.
    ScopedEnv(const std::string& name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace cam::test
