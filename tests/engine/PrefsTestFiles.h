#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefStore.h"

// File helpers shared by the save store's tests.
namespace prefs_test {

// Waits for what the store's own threads do: true once `done` holds, false after 20 s.
template <typename Done>
bool Eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Runs `sql` on the file through a connection of its own; the first column of every row, as text.
inline std::vector<std::string> Query(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    auto collect = [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << " on " << path << ": " << (error ? error : "?");
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return rows;
}

inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

// Holds the database's write lock from another connection, as a second program would.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& path) {
        sqlite3_open(path.c_str(), &_db);
        EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* _db = nullptr;
};

// Stores one entry of each kind through `writer`, then checks through `reader` that each reads back
// only as its own kind and as the default otherwise.
inline void WriteOneOfEachKind(engine::PrefStore& writer) {
    writer.SetInt("an int", 7);
    writer.SetFloat("a float", 2.5f);
    writer.SetString("a string", "text");
}

inline void ExpectKindsKeptApart(const engine::PrefStore& reader) {
    EXPECT_EQ(reader.GetInt("an int", -1), 7);
    EXPECT_EQ(reader.GetFloat("an int", -1.f), -1.f);
    EXPECT_EQ(reader.GetString("an int", "def"), "def");

    EXPECT_EQ(reader.GetFloat("a float", -1.f), 2.5f);
    EXPECT_EQ(reader.GetInt("a float", -1), -1);
    EXPECT_EQ(reader.GetString("a float", "def"), "def");

    EXPECT_EQ(reader.GetString("a string", "def"), "text");
    EXPECT_EQ(reader.GetInt("a string", -1), -1);
    EXPECT_EQ(reader.GetFloat("a string", -1.f), -1.f);

    for (const char* key : {"an int", "a float", "a string"}) EXPECT_TRUE(reader.HasKey(key)) << key;
    EXPECT_FALSE(reader.HasKey("never written"));
    EXPECT_EQ(reader.GetInt("never written", 42), 42);
}

}  // namespace prefs_test
