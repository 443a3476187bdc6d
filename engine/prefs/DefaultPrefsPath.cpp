/*
 * Builds the save's path from the first location that yields one: the platform's folder, two
 * environment variables, the password database, then a relative path. The helpers return an empty
 * path for "not usable", which moves the search on.
 */
#include "engine/prefs/DefaultPrefsPath.h"

#include "engine/platform/Platform.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeFromPasswordDatabase() {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // A user without an entry gives a zero result with `found` null, so both are tested. A record
    // too big for the buffer returns an error and counts as no home.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    std::filesystem::path home(found->pw_dir);
    return home.is_absolute() ? home : std::filesystem::path();
}

}  // namespace

std::filesystem::path DefaultPrefsPath() {
    // A browser page has no home folder: its save sits in the storage the browser keeps for it.
    if (std::filesystem::path kept = platform::PersistentSaveFolder(); !kept.empty())
        return kept / "prefs.sqlite3";
    const std::filesystem::path file = std::filesystem::path("cabyard") / "prefs.sqlite3";
    if (std::filesystem::path data = AbsoluteFromEnvironment("XDG_DATA_HOME"); !data.empty())
        return data / file;
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    // A relative HOME such as "me" was already turned into an empty path, so it leads here just as
    // an unset one does.
    if (home.empty()) home = HomeFromPasswordDatabase();
    if (home.empty()) return file;
    return home / ".local" / "share" / file;
}

}  // namespace engine
