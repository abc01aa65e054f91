#pragma once

// Internal to eng_store: the SQLite file behind SettingsStore. One table,
//   prefs(key TEXT PRIMARY KEY, type INTEGER, value)
// with type 1 = int (value INTEGER in 32-bit range), 2 = float (value REAL, NULL for NaN since
// SQLite cannot store NaN), 3 = string (value TEXT). CHECK constraints keep the file honest;
// loading checks every row again because the file is outside data. user_version and
// application_id mark the file as ours.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class PrefType : std::uint8_t { Int = 1, Float = 2, String = 3 };

struct PrefRow {
    std::string key;
    PrefType type = PrefType::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.f;
    std::string text;
};

class PrefsDatabase {
public:
    enum class Outcome {
        Ok,         // open, rows loaded
        Damaged,    // the content is unusable; nothing was written to the file
        ReadOnly,   // the file or its folder cannot be written (permissions, read-only mount)
        Unavailable // anything else: locked by another process, I/O error, no room
    };

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens `file` for writing (creating it when missing or empty), holding an exclusive lock
    // for as long as it is open, and reads every row into `rows`. Anything but Ok leaves the
    // connection closed and error() saying why.
    Outcome open(const std::filesystem::path& file, std::vector<PrefRow>& rows);
    // Reads the rows without writing anything to the folder, for when open() said ReadOnly.
    // Returns Ok, Damaged or Unavailable (reason in `error`).
    static Outcome readOnly(const std::filesystem::path& file, std::vector<PrefRow>& rows,
                            std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }

    // One write transaction: begin(), any puts and erases, then commit(). A failing step makes
    // the rest no-ops and commit() roll back and return false. A durable transaction syncs the
    // log at its commit, and with it every commit before.
    void begin(bool durable);
    void putInt(std::string_view key, std::int32_t value);
    void putFloat(std::string_view key, float value);
    void putString(std::string_view key, std::string_view value);
    void erase(std::string_view key);
    void eraseAll();
    bool commit();

    // Copies the log into the database, syncs both, truncates the log and starts the next one.
    bool checkpoint();
    // Writes the log's header now. SQLite syncs a fresh log's header inside the first commit
    // that uses it; doing it here keeps that fsync out of the frames. Best effort: if it fails,
    // that first commit does it.
    bool startLog();

private:
    enum Statement { Begin, Commit, Rollback, Upsert, Delete, DeleteAll, SyncFull, SyncNormal, Mark, Count };

    static Outcome inspect(sqlite3* db, std::vector<PrefRow>& rows, std::string& error);
    bool prepareStatements();
    bool exec(Statement which, std::string_view what);
    bool step(sqlite3_stmt* statement, std::string_view what);
    void fail(std::string_view what, int code);

    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, Count> statements_{};
    bool writeFailed_ = false;
    bool durable_ = false;
    std::string error_;
};

} // namespace eng
