// Files the store cannot use: damaged ones are moved aside byte for byte and the game starts from
// an empty store; a file held by another copy of the game is left alone.

#include "engine/store/settings_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>

namespace {

using eng::SettingsStore;
using store_test::LogCapture;
using store_test::TempDir;

// The same size and seed give the same bytes on every platform, since the sequence of mt19937 is
// fixed by the standard. A failing case can therefore be repeated exactly.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// A normal save, big enough to span many pages; closed, so all of it is in the main file.
void writeSave(const std::filesystem::path& file) {
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    // 300 values of 200 bytes are 60000 bytes, about 15 pages of 4096 bytes before keys and
    // overhead, so cutting or overwriting part of the file hits real data.
    for (int i = 0; i < 300; ++i)
        store.setString("key" + std::to_string(i), std::string(200, 'a'));
    // The damage cases alter this key, and the test later checks that it is gone.
    store.setInt("count", 300);
    store.commitFrame();
}

// Changes the file through SQLite directly, past the store, to make states that the store's own
// calls are not used to produce.
void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // `error` stays null on success, so it is tested before it is streamed; sqlite3_free accepts
    // null.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// `make` leaves a file at the given path, and `movedAside` tells whether open() should set it
// aside. The name becomes part of the test name, so it may hold only letters, digits and
// underscores.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
    bool movedAside;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreDamageTest : public ::testing::TestWithParam<DamageCase> {};

// Records the files as they are before the store sees them, lets one session open and write, then
// compares the copies with the record and opens the replacement a second time.
TEST_P(StoreDamageTest, DamagedFileIsMovedAsideWithItsBytesAndTheStoreStartsEmpty) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    GetParam().make(file);
    const std::string original = store_test::readBytes(file);
    const std::filesystem::path wal = std::filesystem::path(file.string() + "-wal");
    // Has to be recorded before open(), because a working store can create a log of its own under
    // the same name.
    const bool hadLog = std::filesystem::exists(wal);
    const std::string originalLog = hadLog ? store_test::readBytes(wal) : "";

    // Declared outside the block so that it outlives the store, whose destructor may still report,
    // and so that the lines can be checked afterwards.
    LogCapture log;
    {
        SettingsStore store;
        store.setLogSink(log.sink());
        ASSERT_TRUE(store.open(file)) << store.lastProblem();
        EXPECT_TRUE(store.isSaving());
        // Both keys come from writeSave, so finding either would mean that part of a damaged save
        // was loaded.
        EXPECT_FALSE(store.hasKey("count"));
        EXPECT_FALSE(store.hasKey("key0"));
        store.setInt("fresh", 1);
        // Several frames give a repeated message the chance to appear; the checks below allow
        // exactly one for a moved file.
        for (int frame = 0; frame < 5; ++frame)
            store.commitFrame();
    }

    const auto aside = store_test::filesStartingWith(dir.path(), "settings.db.corrupt-");
    if (!GetParam().movedAside) {
        // front() runs only when the expectation fails, and then the list is not empty.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_TRUE(aside.empty());
    } else {
        // These two are ASSERTs because the lines below index into both lists.
        ASSERT_EQ(log.lines.size(), 1u);
        ASSERT_EQ(aside.size(), hadLog ? 2u : 1u);
        EXPECT_NE(log.lines[0].find(aside[0].string()), std::string::npos) << log.lines[0];
        EXPECT_EQ(store_test::readBytes(aside[0]), original);
        if (hadLog) {
            // The log must keep the name of its database plus "-wal", which is where SQLite looks
            // for it, so the pair can still be opened together.
            EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
            EXPECT_EQ(store_test::readBytes(aside[1]), originalLog);
        }
    }

    // The new file is a sound, working save.
    EXPECT_EQ(store_test::integrityCheck(file), "ok");
    SettingsStore again;
    again.setLogSink(log.sink());
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("fresh"), 1);
    // The same capture is used again. A moved file has already caused one line, so opening the
    // replacement must add none.
    EXPECT_LE(log.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamageTest,
    ::testing::Values(
        DamageCase{"random_bytes",
                   [](const auto& file) { store_test::writeBytes(file, randomBytes(12288, 1)); }, true},
        DamageCase{"sqlite_header_then_garbage",
                   [](const auto& file) {
                       // The header is 16 bytes including its final zero, so the length is passed
                       // explicitly; the file looks like SQLite until the pages are read.
                       store_test::writeBytes(file,
                                              std::string("SQLite format 3\0", 16) + randomBytes(8000, 2));
                   },
                   true},
        DamageCase{"truncated_save",
                   [](const auto& file) {
                       writeSave(file);
                       // The first page survives with its header intact, but it describes more
                       // pages than the file now has.
                       std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
                   },
                   true},
        DamageCase{"overwritten_page",
                   [](const auto& file) {
                       writeSave(file);
                       std::string bytes = store_test::readBytes(file);
                       // Replaces 64 bytes with 64 bytes, so the file size and everything after
                       // this spot stay the same.
                       bytes.replace(4096, 64, std::string(64, '\xff')); // the table's root page header
                       store_test::writeBytes(file, bytes);
                   },
                   true},
        DamageCase{
            "another_programs_database",
            [](const auto& file) {
                // A sound database, but without the store's table. It must be kept as a copy and
                // not written into.
                runSql(file,
                       "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)");
            },
            true},
        DamageCase{"newer_schema_version",
                   [](const auto& file) {
                       writeSave(file);
                       // The data stays as the store wrote it; the version number alone has to be
                       // enough to refuse the file.
                       runSql(file, "PRAGMA user_version = 2");
                   },
                   true},
        DamageCase{"value_of_the_wrong_type",
                   [](const auto& file) {
                       writeSave(file);
                       // Switching off CHECK constraints for this connection lets text be put into
                       // a row that was written with setInt, even where a constraint would refuse
                       // it.
                       runSql(file, "PRAGMA ignore_check_constraints = 1; UPDATE prefs SET value = 'abc' "
                                    "WHERE key = 'count'");
                   },
                   true},
        DamageCase{"damaged_file_with_its_log",
                   [](const auto& file) {
                       // Database and log get different seeds and sizes, so a mix-up of the two
                       // copies would fail the byte comparison.
                       store_test::writeBytes(file, randomBytes(8192, 3));
                       store_test::writeBytes(file.string() + "-wal", randomBytes(5000, 4));
                   },
                   true},
        DamageCase{"damaged_save_with_a_log_left_by_a_crash",
                   [](const auto& file) {
                       writeSave(file);
                       ASSERT_EQ(store_test::runInChild([&] {
                                     SettingsStore store;
                                     store.open(file);
                                     store.setInt("count", 301);
                                     store.commitFrame();
                                     _exit(0); // killed: the committed frame stays in the log
                                     // Not reached; it gives the lambda the string return type
                                     // that the comparison with "" uses.
                                     return std::string();
                                 }),
                                 "");
                       // Without a log the test would expect a single copy and pass without
                       // covering this case.
                       ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
                       // The damage comes after the child has finished, because the child needs a
                       // sound save to open and commit to.
                       std::string bytes = store_test::readBytes(file);
                       bytes.replace(4096, 64, std::string(64, '\xff'));
                       store_test::writeBytes(file, bytes);
                   },
                   true},
        DamageCase{"empty_file", [](const auto& file) { store_test::writeBytes(file, ""); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreDamage, MovingAsideNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    const std::string first = randomBytes(5000, 10);
    const std::string second = randomBytes(5000, 11);
    // Each round puts damaged bytes in place and opens them. The second round overwrites the fresh
    // store left by the first, so two files in a row have to be set aside under different names.
    for (const std::string* bytes : {&first, &second}) {
        store_test::writeBytes(file, *bytes);
        SettingsStore store;
        store.setLogSink([](std::string_view) {});
        ASSERT_TRUE(store.open(file));
    }
    const auto aside = store_test::filesStartingWith(dir.path(), "settings.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    // Both taken within the same second or not, each copy keeps its own bytes.
    const std::string a = store_test::readBytes(aside[0]);
    const std::string b = store_test::readBytes(aside[1]);
    EXPECT_TRUE((a == first && b == second) || (a == second && b == first));
}

TEST(StoreDamage, FileInUseByAnotherCopyOfTheGameIsLeftAlone) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(file));
        store.setInt("coins", 40);
    }
    // Read after the store has closed, as the reference for the comparison at the end.
    const std::string before = store_test::readBytes(file);

    // The first copy holds the file open until told to quit.
    int ready[2], quit[2];
    // `ready` carries the child's answer to the test and `quit` tells the child to end.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(quit), 0);
    // Output still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        close(ready[0]);
        close(quit[1]); // so that the read below ends when the test does, however it ends
        SettingsStore store;
        const char ok = store.open(file) ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        char done;
        (void)!read(quit[0], &done, 1);
        // Leaves without running destructors, so the child's store is not closed in the normal way
        // and the test framework does not finish a second time.
        _exit(0);
    }
    // With the test's copy of the write end closed, the read below returns 0 if the child dies
    // early instead of waiting forever.
    close(ready[1]);
    close(quit[0]);
    char ok = 'n';
    // Blocks until the child has the file open; otherwise the second store could get there first.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    LogCapture log;
    {
        // The block ends before the child is told to quit, so closing this store also happens
        // while the file is held.
        SettingsStore second;
        second.setLogSink(log.sink());
        EXPECT_FALSE(second.open(file));
        EXPECT_FALSE(second.isSaving());
        second.setInt("coins", 99); // still visible in this session
        for (int frame = 0; frame < 10; ++frame)
            second.commitFrame();
        second.flush();
        second.checkpoint();
        EXPECT_EQ(second.getInt("coins"), 99);
        // Opening, ten frames, a flush and a checkpoint all run without the file, yet the player's
        // log gets one line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("locked"), std::string::npos) << log.lines[0];
        EXPECT_EQ(second.lastProblem(), log.lines[0]);
    }

    (void)!write(quit[1], "q", 1);
    close(quit[1]);
    close(ready[0]);
    int status = 0;
    // Waits for the child to be gone, and its lock with it, before `later` opens the file.
    waitpid(first, &status, 0);
    EXPECT_TRUE(store_test::filesStartingWith(dir.path(), "settings.db.corrupt-").empty());
    EXPECT_EQ(store_test::readBytes(file), before);
    SettingsStore later;
    ASSERT_TRUE(later.open(file));
    // The saved 40 remains; the 99 lived only in the memory of the second store.
    EXPECT_EQ(later.getInt("coins"), 40);
}

} // namespace
