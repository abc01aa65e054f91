// A data folder that cannot be written (read-only, cannot be created) or is full: the game goes on
// with its writes visible in memory, says so once, and the previous save is intact afterwards.
//
// Root ignores file permissions and the CI runs as root, so the read-only cases run in a child
// that gives up root for "nobody". The full-disk cases run in a child with a file size limit
// (RLIMIT_FSIZE): the kernel then refuses to grow the log like a full disk does (a short write,
// or EFBIG where a full disk gives ENOSPC), through the same failing write path in SQLite.

#include "engine/store/settings_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>

namespace {

using eng::SettingsStore;
using store_test::LogCapture;
using store_test::TempDir;

constexpr std::string_view kSkip = "skip: cannot drop root";

void writePreviousSave(const std::filesystem::path& file) {
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    store.setInt("coins", 100);
    store.setString("name", "ace");
}

std::string expectOneLine(const LogCapture& log, const char* when) {
    if (log.lines.size() == 1) return "";
    std::string text = std::string(when) + ": expected one message, got " + std::to_string(log.lines.size());
    for (const std::string& line : log.lines)
        text += "\n  " + line;
    return text;
}

struct ReadOnlyCase {
    const char* name;
    std::filesystem::perms folder;
    std::filesystem::perms file;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreReadOnlyFolderTest : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(StoreReadOnlyFolderTest, GameGoesOnWithTheLastSaveAndSaysSoOnce) {
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "data";
    const std::filesystem::path file = folder / "settings.db";
    writePreviousSave(file);
    const std::string before = store_test::readBytes(file);
    std::filesystem::permissions(file, GetParam().file);
    std::filesystem::permissions(folder, GetParam().folder);

    const std::string result = store_test::runInChild([&]() -> std::string {
        if (!store_test::dropRootPrivileges()) return std::string(kSkip);
        LogCapture log;
        SettingsStore store;
        store.setLogSink(log.sink());
        if (store.open(file)) return "open() claimed changes would be saved";
        if (store.getInt("coins") != 100 || store.getString("name") != "ace")
            return "the last save was not loaded";
        store.setInt("coins", 5);
        store.setString("name", "changed");
        for (int frame = 0; frame < 2 * SettingsStore::kRetryFrames; ++frame)
            store.commitFrame();
        store.flush();
        store.checkpoint();
        if (store.getInt("coins") != 5 || store.getString("name") != "changed")
            return "writes are not visible";
        if (store.lastProblem().empty()) return "lastProblem() is empty";
        return expectOneLine(log, "after the frames");
    });
    if (result == kSkip) GTEST_SKIP() << "needs to run as a user that permissions apply to";
    EXPECT_EQ(result, "");

    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(store_test::readBytes(file), before);
    EXPECT_EQ(store_test::filesStartingWith(folder, "").size(), 1u); // no log, no copy, nothing else
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getInt("coins"), 100);
    EXPECT_EQ(store.getString("name"), "ace");
}

using std::filesystem::perms;
INSTANTIATE_TEST_SUITE_P(
    Folders, StoreReadOnlyFolderTest,
    ::testing::Values(ReadOnlyCase{"folder_and_file_read_only", perms(0555), perms(0444)},
                      ReadOnlyCase{"folder_read_only_file_writable", perms(0555), perms(0666)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreNoRoom, FolderThatCannotBeCreatedRunsFromMemory) {
    TempDir dir;
    store_test::writeBytes(dir.path() / "plain-file", "x");
    // Not even root can make a folder inside a regular file.
    const std::filesystem::path file = dir.path() / "plain-file" / "game" / "settings.db";
    LogCapture log;
    SettingsStore store;
    store.setLogSink(log.sink());
    EXPECT_FALSE(store.open(file));
    store.setFloat("music", 0.2f);
    for (int frame = 0; frame < 10; ++frame)
        store.commitFrame();
    store.flush();
    EXPECT_EQ(store.getFloat("music"), 0.2f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("plain-file"), std::string::npos) << log.lines[0];
}

struct FullCase {
    const char* name;
    off_t room;   // bytes the log may still grow by
    bool recover; // room comes back before the game quits
};

void PrintTo(const FullCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreFullDiskTest : public ::testing::TestWithParam<FullCase> {};

TEST_P(StoreFullDiskTest, GameGoesOnAndThePreviousSaveStaysIntact) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    const std::filesystem::path wal = file.string() + "-wal";
    writePreviousSave(file);
    constexpr int kFrames = 2 * SettingsStore::kRetryFrames + 50; // includes retries
    const FullCase param = GetParam();

    const std::string result = store_test::runInChild([&]() -> std::string {
        LogCapture log;
        {
            SettingsStore store;
            store.setLogSink(log.sink());
            if (!store.open(file)) return "open failed: " + store.lastProblem();
            store.setInt("coins", 101);
            store.commitFrame(); // saved while there is room
            if (!store.isSaving() || !log.lines.empty()) return "the first frame was not saved";

            signal(SIGXFSZ, SIG_IGN); // a refused write then fails with EFBIG instead of killing
            struct stat info {};
            if (stat(wal.c_str(), &info) != 0) return "no log file";
            rlimit limit{static_cast<rlim_t>(info.st_size + param.room), RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";

            for (int frame = 0; frame < kFrames; ++frame) {
                store.setInt("coins", 102 + frame);
                store.setString("name", "ace" + std::to_string(frame));
                store.commitFrame();
                if (store.getInt("coins") != 102 + frame) return "a write is not visible";
            }
            store.flush();
            store.checkpoint();
            if (store.isSaving()) return "writes did not fail";
            if (std::string problem = expectOneLine(log, "while full"); !problem.empty()) return problem;

            if (param.recover) {
                limit.rlim_cur = RLIM_INFINITY;
                setrlimit(RLIMIT_FSIZE, &limit);
                store.flush();
                if (!store.isSaving()) return "saving did not resume: " + store.lastProblem();
                if (log.lines.size() != 2 || log.lines[1].find("works again") == std::string::npos)
                    return "the recovery was not reported once";
                store.setInt("after", 1);
                store.commitFrame();
            }
        } // quits: close() tries once more
        return log.lines.size() == (param.recover ? 2u : 1u) ? "" : "closing reported again";
    });
    EXPECT_EQ(result, "");

    EXPECT_EQ(store_test::integrityCheck(file), "ok");
    EXPECT_TRUE(store_test::filesStartingWith(dir.path(), "settings.db.corrupt-").empty());
    LogCapture log;
    SettingsStore store;
    store.setLogSink(log.sink());
    ASSERT_TRUE(store.open(file));
    EXPECT_TRUE(log.lines.empty());
    if (param.recover) {
        // What changed during the outage went out once there was room again.
        EXPECT_EQ(store.getInt("coins"), 102 + kFrames - 1);
        EXPECT_EQ(store.getString("name"), "ace" + std::to_string(kFrames - 1));
        EXPECT_EQ(store.getInt("after"), 1);
    } else {
        EXPECT_EQ(store.getInt("coins"), 101);
        EXPECT_EQ(store.getString("name"), "ace");
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, StoreFullDiskTest,
                         ::testing::Values(FullCase{"no_room_left", 0, false},
                                           FullCase{"room_for_part_of_a_frame", 100, false},
                                           FullCase{"no_room_left_then_room_again", 0, true},
                                           FullCase{"part_of_a_frame_then_room_again", 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
