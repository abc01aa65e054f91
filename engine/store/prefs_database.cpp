#include "engine/store/prefs_database.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace eng {
namespace {

constexpr int kApplicationId = 0x50524546; // "PREF"
constexpr int kSchemaVersion = 1;

// The exact text SQLite keeps in sqlite_schema; a file with anything else is not ours.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
    "CHECK((type = 1 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
    "OR (type = 2 AND typeof(value) IN ('real', 'null')) "
    "OR (type = 3 AND typeof(value) = 'text'))) WITHOUT ROWID";

constexpr const char* kStatementText[] = {
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "PRAGMA synchronous = FULL",
    "PRAGMA synchronous = NORMAL",
    // Rewrites page 1 unchanged: a write that is always there to be synced or to open a log.
    "PRAGMA user_version = 1",
};

std::string describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    text += " (SQLite code " + std::to_string(code);
    if (const int sys = db ? sqlite3_system_errno(db) : 0; sys != 0) {
        text += ", ";
        text += std::strerror(sys);
    }
    text += ')';
    return text;
}

PrefsDatabase::Outcome classify(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return PrefsDatabase::Outcome::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return PrefsDatabase::Outcome::ReadOnly;
    default:
        return PrefsDatabase::Outcome::Unavailable;
    }
}

// Runs a statement that yields at most one interesting value (the first column of the first
// row). Returns the SQLite result code.
int queryOne(sqlite3* db, const char* sql, std::string* text, sqlite3_int64* number) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if (text) {
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                text->assign(bytes ? bytes : "",
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            }
            if (number) *number = sqlite3_column_int64(statement, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Reads one row of prefs into `row`; false when the row does not follow the table's rules.
bool readRow(sqlite3_stmt* statement, PrefRow& row) {
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return false;
    if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) return false;
    row.key = columnText(statement, 0);
    const sqlite3_int64 type = sqlite3_column_int64(statement, 1);
    const int valueType = sqlite3_column_type(statement, 2);
    switch (type) {
    case static_cast<int>(PrefType::Int): {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        if (valueType != SQLITE_INTEGER || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return false;
        row.type = PrefType::Int;
        row.intValue = static_cast<std::int32_t>(value);
        return true;
    }
    case static_cast<int>(PrefType::Float):
        if (valueType != SQLITE_FLOAT && valueType != SQLITE_NULL) return false;
        row.type = PrefType::Float;
        row.floatValue = valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                  : static_cast<float>(sqlite3_column_double(statement, 2));
        return true;
    case static_cast<int>(PrefType::String):
        if (valueType != SQLITE_TEXT) return false;
        row.type = PrefType::String;
        row.text = columnText(statement, 2);
        return true;
    default:
        return false;
    }
}

// "file:" URI for `file` with everything but unreserved characters percent-encoded, so that
// '?', '#' and '%' in a folder name cannot be read as URI syntax.
std::string fileUri(const std::filesystem::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

} // namespace

PrefsDatabase::~PrefsDatabase() {
    close();
}

PrefsDatabase::Outcome PrefsDatabase::inspect(sqlite3* db, std::vector<PrefRow>& rows, std::string& error) {
    rows.clear();
    // The first statement that reads the file: a file that is not a database fails here.
    std::string check;
    if (const int rc = queryOne(db, "PRAGMA quick_check(1)", &check, nullptr); rc != SQLITE_OK) {
        error = describe(db, rc);
        return classify(rc);
    }
    if (check != "ok") {
        error = "it fails SQLite's quick check: " + check;
        return Outcome::Damaged;
    }

    sqlite3_int64 applicationId = 0;
    sqlite3_int64 version = 0;
    std::string schema;
    int rc = queryOne(db, "PRAGMA application_id", nullptr, &applicationId);
    if (rc == SQLITE_OK) rc = queryOne(db, "PRAGMA user_version", nullptr, &version);
    if (rc == SQLITE_OK)
        rc = queryOne(db,
                      "SELECT group_concat(type || ' ' || name || ': ' || ifnull(sql, ''), '; ') "
                      "FROM sqlite_schema",
                      &schema, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(db, rc);
        return classify(rc);
    }
    if (schema.empty() && applicationId == 0 && version == 0) return Outcome::Ok; // new, empty file
    const std::string expected = "table prefs: " + std::string(kCreateTable);
    if (applicationId != kApplicationId || version != kSchemaVersion || schema != expected) {
        error = "it is not a settings file of this game (application id " + std::to_string(applicationId) +
                ", schema version " + std::to_string(version) + ")";
        return Outcome::Damaged;
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    PrefRow row;
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (!readRow(select, row)) {
            sqlite3_finalize(select);
            error = "it holds a value that does not match its type (key \"" + row.key + "\")";
            rows.clear();
            return Outcome::Damaged;
        }
        rows.push_back(std::move(row));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        error = describe(db, rc);
        rows.clear();
        return classify(rc);
    }
    return Outcome::Ok;
}

PrefsDatabase::Outcome PrefsDatabase::open(const std::filesystem::path& file, std::vector<PrefRow>& rows) {
    close();
    error_.clear();
    rows.clear();
    std::error_code ec;
    const std::filesystem::path log = file.string() + "-wal";
    const bool hadLog = std::filesystem::exists(log, ec);
    constexpr int kFlags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (const int rc = sqlite3_open_v2(file.c_str(), &db_, kFlags, nullptr); rc != SQLITE_OK) {
        error_ = describe(db_, rc);
        close();
        return classify(rc);
    }
    // SQLite quietly opens a write-protected file read-only.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error_ = "the file is write-protected";
        close();
        return Outcome::ReadOnly;
    }
    auto failWith = [&](int rc) {
        error_ = describe(db_, rc);
        close();
        rows.clear();
        return classify(rc);
    };
    // Exclusive locking: the first read takes the file lock and keeps it, so a second copy of
    // the game cannot interleave its writes with ours, and the log index lives in our memory
    // instead of a shared "-shm" file, which takes the locking calls out of every commit.
    if (const int rc = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        return failWith(rc);

    // Read and judge the file before anything can write to it, so a damaged file is moved
    // aside byte for byte. Until it is judged sound, closing must not checkpoint a log left by
    // a crash into it, nor delete that log.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (const Outcome outcome = inspect(db_, rows, error_); outcome != Outcome::Ok) {
        close();
        // Reading a log-mode file makes an empty log when there was none; that one is ours.
        if (!hadLog && std::filesystem::file_size(log, ec) == 0 && !ec) std::filesystem::remove(log, ec);
        return outcome;
    }

    std::string journal;
    if (const int rc = queryOne(db_, "PRAGMA journal_mode = WAL", &journal, nullptr); rc != SQLITE_OK)
        return failWith(rc);
    if (journal != "wal") {
        error_ = "cannot use a write-ahead log (journal mode " + journal + ")";
        close();
        rows.clear();
        return Outcome::Unavailable;
    }
    if (const int rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        return failWith(rc);
    sqlite3_wal_autocheckpoint(db_, 0);

    std::string schema;
    if (const int rc = queryOne(db_, "SELECT count(*) FROM sqlite_schema", &schema, nullptr); rc != SQLITE_OK)
        return failWith(rc);
    if (schema == "0") {
        const std::string create = "BEGIN IMMEDIATE; " + std::string(kCreateTable) +
                                   "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT";
        if (const int rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return failWith(rc);
    }
    if (!prepareStatements()) {
        const int rc = sqlite3_extended_errcode(db_);
        return failWith(rc == SQLITE_OK ? SQLITE_ERROR : rc);
    }
    // A clean quit leaves one file: close() checkpoints the log and removes it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Outcome::Ok;
}

PrefsDatabase::Outcome PrefsDatabase::readOnly(const std::filesystem::path& file, std::vector<PrefRow>& rows,
                                               std::string& error) {
    rows.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return Outcome::Ok; // nothing saved yet
    // A log-mode file normally needs its "-shm" index file even to be read, which a read-only
    // folder cannot hold; "immutable" reads the database file alone (changes still only in a
    // log left by a crash are not seen then).
    Outcome outcome = Outcome::Unavailable;
    for (const std::string_view query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        constexpr int kFlags =
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
        const int rc = sqlite3_open_v2(fileUri(file, query).c_str(), &db, kFlags, nullptr);
        if (rc != SQLITE_OK) {
            error = describe(db, rc);
            outcome = classify(rc);
        } else {
            outcome = inspect(db, rows, error);
        }
        sqlite3_close(db);
        if (outcome != Outcome::ReadOnly) break;
    }
    return outcome == Outcome::ReadOnly ? Outcome::Unavailable : outcome;
}

bool PrefsDatabase::prepareStatements() {
    for (int i = 0; i < Count; ++i) {
        if (sqlite3_prepare_v3(db_, kStatementText[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

void PrefsDatabase::close() {
    for (sqlite3_stmt*& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    // The last connection to close checkpoints the log into the database and removes it.
    sqlite3_close(db_);
    db_ = nullptr;
}

bool PrefsDatabase::step(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) fail(what, rc); // before the reset, which forgets the system error
    sqlite3_reset(statement);
    return ok;
}

bool PrefsDatabase::exec(Statement which, std::string_view what) {
    return step(statements_[which], what);
}

void PrefsDatabase::fail(std::string_view what, int code) {
    if (writeFailed_) return;
    writeFailed_ = true;
    error_ = std::string(what) + ": " + describe(db_, code);
}

void PrefsDatabase::begin(bool durable) {
    writeFailed_ = false;
    durable_ = durable;
    if (durable && !exec(SyncFull, "cannot switch to synced commits")) return;
    exec(Begin, "cannot start a transaction");
}

void PrefsDatabase::putInt(std::string_view key, std::int32_t value) {
    if (writeFailed_) return;
    sqlite3_stmt* upsert = statements_[Upsert];
    sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert, 2, static_cast<int>(PrefType::Int));
    sqlite3_bind_int(upsert, 3, value);
    step(upsert, "cannot write a value");
}

void PrefsDatabase::putFloat(std::string_view key, float value) {
    if (writeFailed_) return;
    sqlite3_stmt* upsert = statements_[Upsert];
    sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert, 2, static_cast<int>(PrefType::Float));
    if (std::isnan(value))
        sqlite3_bind_null(upsert, 3);
    else
        sqlite3_bind_double(upsert, 3, value);
    step(upsert, "cannot write a value");
}

void PrefsDatabase::putString(std::string_view key, std::string_view value) {
    if (writeFailed_) return;
    sqlite3_stmt* upsert = statements_[Upsert];
    sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert, 2, static_cast<int>(PrefType::String));
    sqlite3_bind_text64(upsert, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    step(upsert, "cannot write a value");
}

void PrefsDatabase::erase(std::string_view key) {
    if (writeFailed_) return;
    sqlite3_stmt* remove = statements_[Delete];
    sqlite3_bind_text64(remove, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    step(remove, "cannot delete a value");
}

void PrefsDatabase::eraseAll() {
    if (writeFailed_) return;
    exec(DeleteAll, "cannot delete all values");
}

bool PrefsDatabase::commit() {
    if (durable_ && !writeFailed_) exec(Mark, "cannot write a value");
    if (!writeFailed_) exec(Commit, "cannot commit");
    // The failure is already recorded; these only put the connection back in order.
    const bool failed = writeFailed_;
    writeFailed_ = false;
    if (failed && !sqlite3_get_autocommit(db_)) exec(Rollback, "");
    if (durable_) exec(SyncNormal, "");
    durable_ = false;
    writeFailed_ = failed;
    return !failed;
}

bool PrefsDatabase::checkpoint() {
    if (const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc != SQLITE_OK) {
        error_ = "cannot checkpoint: " + describe(db_, rc);
        return false;
    }
    // Best effort: if it fails, the next commit writes the header itself (and reports a failure).
    startLog();
    return true;
}

bool PrefsDatabase::startLog() {
    writeFailed_ = false;
    return exec(Mark, "cannot start the log");
}

} // namespace eng
