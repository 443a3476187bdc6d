#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

// Sets an environment variable for a scope (SDL's drivers, their output files), then puts back
// what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        const char* previous = std::getenv(name);
        _had = previous != nullptr;
        if (_had) _previous = previous;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_had) {
            setenv(_name, _previous.c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    bool _had = false;
    std::string _previous;
};

}  // namespace testing_support
