// A game that is killed at any moment loses at most the frame it was in: a child process writes
// every frame and is killed with SIGKILL at a random moment, 100 times over the same file.

#include "engine/store/settings_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace {

using eng::SettingsStore;

constexpr int kSlots = 16;
constexpr int kCheckpointEvery = 97; // frames; a scene load now and then

std::string slotKey(int slot) {
    return "slot" + std::to_string(slot);
}

// Grows and shrinks, so rows move between pages as frames go by.
std::string textFor(std::int64_t frame) {
    return std::string(static_cast<std::size_t>(frame % 300), static_cast<char>('a' + frame % 26)) +
           std::to_string(frame);
}

// What frame `frame` writes: every key is a function of the frame number.
void writeFrame(SettingsStore& store, int frame) {
    store.setInt("frame", frame);
    store.setInt("triple", frame * 3);
    store.setFloat("half", static_cast<float>(frame) * 0.5f);
    store.setString("text", textFor(frame));
    if (frame % 2 == 1)
        store.setInt("odd", frame);
    else
        store.deleteKey("odd");
    store.setInt(slotKey(frame % kSlots), frame);
}

// The stored keys, whichever way they were read; a key of the wrong type reads as absent.
struct Snapshot {
    std::optional<std::int64_t> frame, triple, odd;
    std::optional<double> half;
    std::optional<std::string> text;
    std::array<std::optional<std::int64_t>, kSlots> slots;
    std::size_t keyCount = 0;
};

Snapshot fromRows(const std::map<std::string, store_test::RawValue>& rows) {
    Snapshot s;
    auto integer = [&](const std::string& key) -> std::optional<std::int64_t> {
        const auto it = rows.find(key);
        if (it == rows.end() || it->second.type != 1 || it->second.storage != SQLITE_INTEGER) return {};
        return it->second.integer;
    };
    s.frame = integer("frame");
    s.triple = integer("triple");
    s.odd = integer("odd");
    if (const auto it = rows.find("half");
        it != rows.end() && it->second.type == 2 && it->second.storage == SQLITE_FLOAT)
        s.half = it->second.real;
    if (const auto it = rows.find("text");
        it != rows.end() && it->second.type == 3 && it->second.storage == SQLITE_TEXT)
        s.text = it->second.text;
    for (int k = 0; k < kSlots; ++k)
        s.slots[k] = integer(slotKey(k));
    s.keyCount = rows.size();
    return s;
}

Snapshot fromStore(const SettingsStore& store) {
    Snapshot s;
    auto integer = [&](const std::string& key) -> std::optional<std::int64_t> {
        if (!store.hasKey(key)) return {};
        constexpr int kWrongType = -1;
        const int value = store.getInt(key, kWrongType);
        return value == kWrongType ? std::nullopt : std::optional<std::int64_t>(value);
    };
    s.frame = integer("frame");
    s.triple = integer("triple");
    s.odd = integer("odd");
    if (store.hasKey("half")) s.half = store.getFloat("half", -1.f);
    if (store.hasKey("text")) s.text = store.getString("text");
    std::size_t count = 0;
    for (const char* key : {"frame", "triple", "odd", "half", "text"})
        count += store.hasKey(key);
    for (int k = 0; k < kSlots; ++k) {
        s.slots[k] = integer(slotKey(k));
        count += store.hasKey(slotKey(k));
    }
    s.keyCount = count;
    return s;
}

// Empty when every key holds what the frame in "frame" wrote, i.e. all keys come from the same
// committed frame.
std::string inconsistency(const Snapshot& s) {
    if (!s.frame) return s.keyCount == 0 ? "" : "keys without a frame counter";
    const std::int64_t f = *s.frame;
    std::string problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) problems += what + "; ";
    };
    expect(s.triple == 3 * f, "triple");
    expect(s.half == static_cast<double>(static_cast<float>(f) * 0.5f), "half");
    expect(s.text == textFor(f), "text");
    expect(f % 2 == 1 ? s.odd == f : !s.odd, "odd");
    std::size_t expectedKeys = 4 + (f % 2 == 1);
    for (int k = 0; k < kSlots; ++k) {
        // The last frame up to f that wrote slot k.
        const std::int64_t last = f - ((f - k) % kSlots + kSlots) % kSlots;
        if (last >= 1) {
            expect(s.slots[k] == last, slotKey(k));
            ++expectedKeys;
        } else {
            expect(!s.slots[k], slotKey(k) + " present too early");
        }
    }
    expect(s.keyCount == expectedKeys, "number of keys");
    return problems.empty() ? "" : "frame " + std::to_string(f) + ": " + problems;
}

// The child: open, check what it finds, then write frame after frame and report each committed
// frame number on `reportFd` until killed. Any surprise ends it with an exit status instead.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int reportFd) {
    SettingsStore store;
    store.setLogSink([](std::string_view line) {
        std::fprintf(stderr, "child store: %.*s\n", static_cast<int>(line.size()), line.data());
        _exit(4); // nothing is wrong with the file, so nothing should be reported
    });
    if (!store.open(file)) _exit(3);
    if (const std::string problem = inconsistency(fromStore(store)); !problem.empty()) {
        std::fprintf(stderr, "child found %s\n", problem.c_str());
        _exit(5);
    }
    for (int frame = store.getInt("frame") + 1;; ++frame) {
        writeFrame(store, frame);
        store.commitFrame();
        const std::int64_t committed = frame;
        if (write(reportFd, &committed, sizeof committed) != sizeof committed) _exit(6);
        if (frame % kCheckpointEvery == 0) store.checkpoint();
    }
}

TEST(StoreCrashTest, KilledAtRandomMomentsKeepsEveryFrameButTheLast) {
    store_test::TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> killAfterUs(0, 12000);

    std::int64_t onDisk = 0; // frame counter found after the previous kill, 0 before the first
    int runsThatCommitted = 0;
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(file, fds[1]);
        }
        close(fds[1]);
        // Even runs kill at any moment from the start, odd runs only after the first committed
        // frame, so both start-up and steady writing are hit however loaded the machine is.
        std::optional<std::int64_t> reported;
        std::int64_t frame = 0;
        if (run % 2 == 1 && read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
        usleep(static_cast<useconds_t>(killAfterUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself with status " << WEXITSTATUS(status);

        while (read(fds[0], &frame, sizeof frame) == sizeof frame)
            reported = frame;
        close(fds[0]);

        if (onDisk == 0 && !reported && !std::filesystem::exists(file)) continue; // killed before creating it
        ASSERT_EQ(store_test::integrityCheck(file), "ok");
        std::string error;
        const Snapshot found = fromRows(store_test::readRawRows(file, error));
        // Killed while the new file was being set up: nothing was committed yet.
        if (onDisk == 0 && !reported && error == "no such table: prefs") continue;
        ASSERT_EQ(error, "");
        ASSERT_EQ(inconsistency(found), "");
        // Every frame whose commit returned is there; the frame in progress may or may not be.
        const std::int64_t committed = reported.value_or(onDisk);
        const std::int64_t now = found.frame.value_or(0);
        ASSERT_GE(now, committed);
        ASSERT_LE(now, committed + 1);
        runsThatCommitted += reported.has_value();
        onDisk = now;
    }
    // At least every run that waited for a committed frame was killed while writing.
    EXPECT_GE(runsThatCommitted, 50);
    EXPECT_GT(onDisk, 1000);

    SettingsStore store;
    store_test::LogCapture log;
    store.setLogSink(log.sink());
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getInt("frame"), onDisk);
    EXPECT_EQ(inconsistency(fromStore(store)), "");
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
