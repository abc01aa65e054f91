#pragma once

// Shared pieces of the store tests: a scratch folder, log capture, raw looks at the SQLite file
// and running a piece of a test in a child process (for kills, dropped privileges and file size
// limits that must not touch the test runner itself).

#include "engine/store/settings_store.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace store_test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct LogCapture {
    std::vector<std::string> lines;
    eng::SettingsStore::LogSink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// Result of SQLite's full integrity check on the file: "ok" when sound. Like readRawRows it
// recovers what a crash left (as any reader must) but leaves the log in place.
std::string integrityCheck(const std::filesystem::path& file);

// One row of prefs as stored, read with a plain SQLite connection.
struct RawValue {
    std::int64_t type = 0;
    int storage = 0; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};
// Reads every row; `error` is set (and the map empty) when the file cannot be read.
std::map<std::string, RawValue> readRawRows(const std::filesystem::path& file, std::string& error);

// Runs `body` in a forked child and returns what it returned: empty for success, else a
// description of what went wrong. A child that crashes or throws is reported as such.
std::string runInChild(const std::function<std::string()>& body);

// In a child process: gives up root for the "nobody" user so that file permissions apply
// (root ignores them). Returns false when that is not possible. No-op when not root.
bool dropRootPrivileges();

// Files in `dir` whose names start with `prefix`.
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix);

} // namespace store_test
