/*
 * Finds a free timestamped name beside the damaged file, moves the file there and then its
 * companions. A name counts as free only when none of the companion names built from it exists
 * either. One taken between that look and the move leads on to the next number. The main file goes
 * first, so a failure with a companion returns both the new path and an error.
 */
#include "engine/prefs/SetAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<const char*, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};
constexpr int kMostAttempts = 1000;

// symlink_status does not follow links, so a dangling link still counts as a taken name.
bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.native() + suffix);
}

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Renames without ever replacing `to`; returns 0 or the errno.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE  // a browser's file system has no exclusive rename: straight to the link
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two errors mean the exclusive rename is not supported here; any other, EEXIST
    // included, is the answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // Some filesystems cannot rename exclusively; a hard link refuses to replace just the same.
    if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0 ? 0 : errno;
    // Where hard links fail for another reason, a plain rename is left; it would replace a target,
    // hence the look first.
    if (errno == EEXIST || Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool AnyNameTaken(const std::filesystem::path& aside) {
    if (Exists(aside)) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (Exists(WithSuffix(aside, suffix))) return true;
    return false;
}

}  // namespace

std::string UtcStamp(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

SetAsideResult SetAside(const std::filesystem::path& path, std::chrono::system_clock::time_point now) {
    const std::string base = path.native() + ".corrupt-" + UtcStamp(now);
    SetAsideResult result;
    for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
        // The first attempt is the bare stamp and the second ends in "-2", so no name ends in
        // "-1".
        std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (AnyNameTaken(aside)) continue;
        int error = RenameNoReplace(path, aside);
        if (error == EEXIST) continue;  // taken since we looked
        if (error != 0) {
            result.error = "could not rename it to \"" + aside.string() + "\": " + ErrorText(error);
            return result;
        }
        result.aside = aside;
        for (const char* suffix : kCompanionSuffixes) {
            std::filesystem::path companion = WithSuffix(path, suffix);
            if (!Exists(companion)) continue;
            // EEXIST ends the move here instead of trying another number: the main file already
            // has its name, and SQLite finds companions by that name.
            error = RenameNoReplace(companion, WithSuffix(aside, suffix));
            if (error != 0) {
                result.error = "could not move \"" + companion.string() + "\" along: " + ErrorText(error);
                return result;
            }
            result.companions.push_back(suffix);
        }
        return result;
    }
    result.error =
        "every name from \"" + base + "\" to \"" + base + "-" + std::to_string(kMostAttempts) + "\" is taken";
    return result;
}

}  // namespace engine
