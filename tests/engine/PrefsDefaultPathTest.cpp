/*
 * Checks which path the preferences file gets for different values of XDG_DATA_HOME and HOME. Each
 * table row sets both variables for one pass of the loop, and the guards put the old values back
 * before the next row.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/DefaultPrefsPath.h"

namespace {

// Sets or clears one environment variable for the length of a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The text is copied because the pointer from getenv may go stale once setenv runs. An
        // empty optional means the variable was unset, which is not the same as set to an empty
        // string.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Held as a bare pointer, so the name must outlive the guard, as string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

struct PathCase {
    const char* dataHome;  // null: unset
    const char* home;
    const char* expected;
};

}  // namespace

TEST(PrefsDefaultPath, FollowsTheDataHomeThenTheHomeFolder) {
    const PathCase cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/cabyard/prefs.sqlite3"},
        {nullptr, "/home/ann", "/home/ann/.local/share/cabyard/prefs.sqlite3"},
        {"", "/home/ann", "/home/ann/.local/share/cabyard/prefs.sqlite3"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/cabyard/prefs.sqlite3"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.dataHome ? c.dataHome : "(unset)"));
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DefaultPrefsPath(), std::filesystem::path(c.expected));
    }
}
