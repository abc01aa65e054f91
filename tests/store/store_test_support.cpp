/*
 * Gives store tests a scratch folder, whole-file reads and writes, and two SQLite inspectors that
 * share one way of opening a file. The inspectors hand failures back as text instead of throwing.
 * A test body can also run in a forked child, whose result string travels back through a pipe.
 * Dropping root changes the whole process for good, so it belongs inside such a child body.
 */
#include "store_test_support.h"

#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace store_test {

TempDir::TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/store-test-XXXXXX";
    // mkdtemp writes the real name over the X's, so pattern has to be a writable buffer. It
    // creates the folder for its owner alone, which is why the permissions are widened below.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    path_ = pattern;
    // Reachable by the unprivileged user some tests switch to.
    std::filesystem::permissions(
        path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                   std::filesystem::perms::others_exec);
}

TempDir::~TempDir() {
    // Errors land in ec instead of being thrown, because an exception leaving a destructor would
    // end the program.
    std::error_code ec;
    // Tests make folders read-only; give the owner write access back before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // A folder gets its bits back when it is visited, before the increment steps into it;
        // otherwise an unreadable one could not be listed.
        if (it->is_directory(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    // The iterator yields only what is inside the root, so the root itself needs its own call.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// Opens an existing file the way a reader after a crash must: able to roll back a hot journal
// or rebuild the log index, but leaving the log in place on close (no checkpoint), so the file
// stays as the crash left it for whoever opens it next.
sqlite3* openExisting(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error; creating it would give an empty database
    // that passes the integrity check.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. It holds the message, copied
        // here before the close frees it; closing a null handle does nothing.
        error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

} // namespace

std::string integrityCheck(const std::filesystem::path& file) {
    std::string error;
    sqlite3* db = openExisting(file, error);
    if (!db) return "cannot open: " + error;
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
        result = "cannot check: " + std::string(sqlite3_errmsg(db));
    } else {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            // SQLite reports one row per problem; two of them come back as "first; second".
            if (!result.empty()) result += "; ";
            result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // A check that breaks off midway gets the error appended, so it cannot read as a plain
        // "ok".
        if (rc != SQLITE_DONE) result += "error: " + std::string(sqlite3_errmsg(db));
    }
    // Finalizing comes first because sqlite3_close refuses while a statement is open. A failed
    // prepare leaves it null, which finalize accepts.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// On success `error` is left untouched, so pass in an empty string.
std::map<std::string, RawValue> readRawRows(const std::filesystem::path& file, std::string& error) {
    std::map<std::string, RawValue> rows;
    sqlite3* db = openExisting(file, error);
    if (!db) return rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    } else {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            RawValue value;
            value.type = sqlite3_column_int64(statement, 1);
            // The storage class is read before the text accessor, since a conversion makes the
            // reported type undefined. A stored integer 5 then also fills real with 5.0 and text
            // with "5".
            value.storage = sqlite3_column_type(statement, 2);
            value.integer = sqlite3_column_int64(statement, 2);
            value.real = sqlite3_column_double(statement, 2);
            if (const auto* text = sqlite3_column_text(statement, 2))
                value.text.assign(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            rows[std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)))] = value;
        }
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            // Rows read before the failure are dropped so that a partial set is not taken for the
            // whole table.
            rows.clear();
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    // Buffered output would otherwise be copied into the child and could appear twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& e) {
            result = std::string("exception: ") + e.what();
        } catch (...) {
            result = "unknown exception";
        }
        const char* data = result.data();
        std::size_t left = result.size();
        // write may accept fewer bytes than offered, so the rest is sent in further rounds.
        while (left > 0) {
            const ssize_t n = write(fds[1], data, left);
            if (n <= 0) break;
            data += n;
            left -= static_cast<std::size_t>(n);
        }
        // Leaves without unwinding the test's frames, so a TempDir held by the caller is not
        // deleted by the child.
        _exit(0);
    }
    // While the parent keeps its own write end open, the read loop below never sees the end of the
    // data.
    close(fds[1]);
    std::string result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading: a child with more text than the pipe holds would block in write
    // while the parent waited for it.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                              : "status " + std::to_string(WEXITSTATUS(status));
        return "child ended abnormally (" + how + ") " + result;
    }
    return result;
}

bool dropRootPrivileges() {
    if (geteuid() != 0) return true;
    constexpr uid_t kNobody = 65534;
    // Groups and group id go first because changing them needs root, which setuid gives away.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) return false;
    return geteuid() != 0;
}

std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // rfind limited to position 0 is a starts-with test; an empty prefix matches every name.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps results comparable.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace store_test
