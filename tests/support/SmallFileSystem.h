#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace testing_support {

// A tmpfs of a few hundred kilobytes mounted on a temporary folder, in a mount namespace of this test
// process alone, so nothing outside sees it and it goes with the process. Needs the right to mount
// (root, as on the build machines); otherwise Ready() is false and the test is skipped.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& size) {
        if (unshare(CLONE_NEWNS) != 0) {
            _why = std::string("no mount namespace: ") + std::strerror(errno);
            return;
        }
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("cabyard-test", _dir.Path().c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
            _why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        _mounted = true;
    }
    ~SmallFileSystem() {
        if (_mounted) umount2(_dir.Path().c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Ready() const { return _mounted; }
    const std::string& WhyNot() const { return _why; }
    std::filesystem::path operator/(const std::string& name) const { return _dir / name; }

    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("cabyard-test", _dir.Path().c_str(), "tmpfs", flags, nullptr) == 0;
    }

    // Writes a file until the file system is full.
    void Fill(const std::filesystem::path& filler) {
        std::FILE* out = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
        }
        std::fclose(out);
    }

private:
    testing_support::TempDir _dir;
    bool _mounted = false;
    std::string _why;
};

}  // namespace testing_support
