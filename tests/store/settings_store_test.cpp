// Typing, defaults, deletes and persistence of the settings store.

#include "engine/store/settings_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::SettingsStore;
using store_test::LogCapture;
using store_test::TempDir;

// Each test gets its own folder and an already open store. Members are destroyed in reverse order,
// so store_ goes first and can still save to the file and report to log_ while both exist; file_
// is built from dir_, so dir_ has to stay declared before it.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { openStore(); }

    // The sink is attached before open(), so messages from opening are captured too. A failed
    // ASSERT_TRUE returns only from this function, not from the test that called it.
    void openStore() {
        store_ = std::make_unique<SettingsStore>();
        store_->setLogSink(log_.sink());
        ASSERT_TRUE(store_->open(file_)) << store_->lastProblem();
    }
    // End of frame, then quit and start again.
    void restart() {
        store_->commitFrame();
        // The old store has to be gone before openStore() opens the same file, because an open
        // store keeps it locked. log_ is not reset, so it collects the messages of both sessions.
        store_.reset();
        openStore();
    }
    SettingsStore& store() { return *store_; }

    TempDir dir_;
    std::filesystem::path file_ = dir_.path() / "settings.db";
    LogCapture log_;
    std::unique_ptr<SettingsStore> store_;
};

// Plain == would be wrong twice here: it calls 0.f and -0.f equal although their sign bits differ,
// and it calls no NaN equal to itself. Comparing bytes separates the zeros, and two NaNs match
// whatever their payload bits are.
bool sameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What one key holds after a sequence of writes: its type decides which reads see the value.
enum class Held { Nothing, Int, Float, String };

// One row of the typing table. The name is also used as the key, so names must be unique, and only
// the value field that matches `held` is compared; the other two are fillers.
struct TypingCase {
    const char* name;
    std::function<void(SettingsStore&, const std::string& key)> writes;
    Held held;
    int intValue;
    float floatValue;
    std::string text;
};

// Every case writes its own key in one shared store, then the same expectations are checked from
// memory and again from the reopened file.
TEST_F(SettingsStoreTest, ReadsSeeTheTypeLastWrittenAndFallBackOtherwise) {
    const std::vector<TypingCase> cases = {
        {"never written", [](SettingsStore&, const std::string&) {}, Held::Nothing, 0, 0.f, ""},
        {"int", [](SettingsStore& s, const std::string& k) { s.setInt(k, 5); }, Held::Int, 5, 0.f, ""},
        {"int zero", [](SettingsStore& s, const std::string& k) { s.setInt(k, 0); }, Held::Int, 0, 0.f, ""},
        {"float", [](SettingsStore& s, const std::string& k) { s.setFloat(k, 2.5f); }, Held::Float, 0, 2.5f,
         ""},
        {"string", [](SettingsStore& s, const std::string& k) { s.setString(k, "hi"); }, Held::String, 0, 0.f,
         "hi"},
        {"empty string", [](SettingsStore& s, const std::string& k) { s.setString(k, ""); }, Held::String, 0,
         0.f, ""},
        {"int replaced by string",
         [](SettingsStore& s, const std::string& k) {
             s.setInt(k, 9);
             s.setString(k, "now text");
         },
         Held::String, 0, 0.f, "now text"},
        {"string replaced by float",
         [](SettingsStore& s, const std::string& k) {
             s.setString(k, "text");
             s.setFloat(k, -1.25f);
         },
         Held::Float, 0, -1.25f, ""},
        {"float replaced by int",
         [](SettingsStore& s, const std::string& k) {
             s.setFloat(k, 3.f);
             s.setInt(k, 3);
         },
         Held::Int, 3, 0.f, ""},
        {"written then deleted",
         [](SettingsStore& s, const std::string& k) {
             s.setInt(k, 4);
             s.deleteKey(k);
         },
         Held::Nothing, 0, 0.f, ""},
        {"deleted then written",
         [](SettingsStore& s, const std::string& k) {
             s.deleteKey(k);
             s.setFloat(k, 0.5f);
         },
         Held::Float, 0, 0.5f, ""},
    };
    // Some keys get their writes spread over two committed frames, so the replacement also
    // happens on disk and not only in memory.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].writes(store(), cases[i].name);
        // Even indexes end the frame, so a commit also carries the odd case before it: i = 2
        // commits "int" and "int zero" together. With 11 cases the last index is 10, which leaves
        // nothing pending for the first check.
        if (i % 2 == 0) store().commitFrame();
    }

    // Goes through store() on each read instead of holding a reference, since restart() replaces
    // the object between the two calls.
    auto check = [&](const char* when) {
        for (const TypingCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + when);
            const std::string key = c.name;
            // This is what tells a stored 0 or "" from a missing key, because the getters without
            // a fallback return the same value for both.
            EXPECT_EQ(store().hasKey(key), c.held != Held::Nothing);
            if (c.held == Held::Int) {
                EXPECT_EQ(store().getInt(key), c.intValue);
                // No case stores 77, so getting it back would mean the fallback was used. For "int
                // zero" the read without a fallback gives 0 either way and proves nothing alone.
                EXPECT_EQ(store().getInt(key, 77), c.intValue);
            } else {
                // A value of another type counts as absent and is not converted: the key holding
                // 2.5f must read as 0, or as 77 with the fallback, and not as 2.
                EXPECT_EQ(store().getInt(key), 0);
                EXPECT_EQ(store().getInt(key, 77), 77);
            }
            if (c.held == Held::Float) {
                EXPECT_EQ(store().getFloat(key), c.floatValue);
                EXPECT_EQ(store().getFloat(key, 7.5f), c.floatValue);
            } else {
                EXPECT_EQ(store().getFloat(key), 0.f);
                // After "float replaced by int" the key holds the integer 3, so this must give
                // 7.5f and neither the old 3.f nor a converted 3.
                EXPECT_EQ(store().getFloat(key, 7.5f), 7.5f);
            }
            if (c.held == Held::String) {
                EXPECT_EQ(store().getString(key), c.text);
                EXPECT_EQ(store().getString(key, "fallback"), c.text);
            } else {
                EXPECT_EQ(store().getString(key), "");
                EXPECT_EQ(store().getString(key, "fallback"), "fallback");
            }
        }
    };
    check("before saving");
    restart();
    check("after a restart");
    // Covers both sessions: neither the writes, the restart nor the mismatched reads may report
    // anything.
    EXPECT_TRUE(log_.lines.empty());
}

// Values and keys go in as raw data and must come back unchanged, first from memory and then from
// the file, including those that look like SQL or like bound parameters.
TEST_F(SettingsStoreTest, EdgeValuesAndKeysComeBackExactly) {
    const std::vector<int> ints = {std::numeric_limits<int>::min(), -1, 0, 1,
                                   std::numeric_limits<int>::max()};
    const std::vector<float> floats = {0.f,
                                       -0.f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::signaling_NaN(),
                                       0.1f,
                                       1.f / 3.f};
    // The entry with a zero byte passes its length, 10, because building it from the pointer alone
    // would stop after "nul". The last entry, 102400 bytes, is larger than the biggest page SQLite
    // supports, so it cannot be stored within one page.
    const std::vector<std::string> strings = {"",
                                              std::string("nul\0inside", 10),
                                              "caf\xc3\xa9 \xe2\x9c\x93",
                                              "\xff\xfe not UTF-8",
                                              "'); DROP TABLE prefs; --",
                                              "?1 :name @x $y",
                                              std::string(100 * 1024, 'z')};
    // Keys are outside data too.
    const std::vector<std::string> keys = {"",
                                           " ",
                                           std::string("k\0ey", 4),
                                           "key'\"; DELETE FROM prefs; --",
                                           "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
                                           std::string(2000, 'k')};

    // The prefixes keep the three groups apart, so index 0 gives "int0", "float0" and "string0"
    // and no group overwrites another or one of the edge keys.
    auto intKey = [](std::size_t i) { return "int" + std::to_string(i); };
    auto floatKey = [](std::size_t i) { return "float" + std::to_string(i); };
    auto stringKey = [](std::size_t i) { return "string" + std::to_string(i); };
    for (std::size_t i = 0; i < ints.size(); ++i)
        store().setInt(intKey(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        store().setFloat(floatKey(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
        store().setString(stringKey(i), strings[i]);
    // Each key gets a different value, starting at 100 for the empty key, so two keys treated as
    // one would show up, and none equals the 0 that a missing key reads as.
    for (std::size_t i = 0; i < keys.size(); ++i)
        store().setInt(keys[i], static_cast<int>(i) + 100);

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // The fallbacks 42, 42.f and "?" occur in none of the lists, so a lost key fails even
        // where the expected value is 0 or empty.
        for (std::size_t i = 0; i < ints.size(); ++i)
            EXPECT_EQ(store().getInt(intKey(i), 42), ints[i]) << i;
        // Uses sameFloat because EXPECT_EQ would reject the NaN entries and accept 0.f in place of
        // -0.f.
        for (std::size_t i = 0; i < floats.size(); ++i)
            EXPECT_TRUE(sameFloat(store().getFloat(floatKey(i), 42.f), floats[i]))
                << i << ": " << store().getFloat(floatKey(i), 42.f);
        for (std::size_t i = 0; i < strings.size(); ++i)
            EXPECT_EQ(store().getString(stringKey(i), "?"), strings[i]) << i;
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(store().getInt(keys[i]), static_cast<int>(i) + 100) << i;
        EXPECT_FALSE(store().hasKey("k")); // the key with a zero byte is not cut short
    };
    check("before saving");
    restart();
    check("after a restart");
    store_.reset(); // the store keeps the file locked while open
    EXPECT_EQ(store_test::integrityCheck(file_), "ok");
}

TEST_F(SettingsStoreTest, DeletingOneKeyLeavesTheOthers) {
    store().setInt("a", 1);
    store().setFloat("b", 2.f);
    store().setString("c", "three");
    // Puts all three rows in the file first, so the delete below has to remove a saved row and not
    // just a pending write.
    store().commitFrame();

    store().deleteKey("b");
    store().deleteKey("never-written"); // nothing to do
    EXPECT_FALSE(store().hasKey("b"));
    // The fallback differs from both the deleted 2.f and the default 0.f, so neither can pass for
    // it.
    EXPECT_EQ(store().getFloat("b", -1.f), -1.f);
    restart();

    EXPECT_EQ(store().getInt("a"), 1);
    EXPECT_FALSE(store().hasKey("b"));
    EXPECT_EQ(store().getString("c"), "three");
    EXPECT_FALSE(store().hasKey("never-written"));
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesMemoryAndFileButKeepsLaterWritesOfTheFrame) {
    for (int i = 0; i < 50; ++i)
        store().setInt("key" + std::to_string(i), i);
    // Splits the data: the 50 keys are now in the file, while "pending" below exists only as an
    // uncommitted change. The wipe has to cover both.
    store().commitFrame();
    store().setString("pending", "written in the frame of the wipe, before it");

    store().deleteAll();
    EXPECT_FALSE(store().hasKey("key0"));
    EXPECT_FALSE(store().hasKey("pending"));
    // Same frame as the wipe but after it, so the order of the two must survive the commit in
    // restart().
    store().setInt("after", 7);
    restart();

    EXPECT_EQ(store().getInt("after"), 7);
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(store().hasKey("key" + std::to_string(i))) << i;
    EXPECT_FALSE(store().hasKey("pending"));
    // Releases the lock so that the file can be read directly, without the store in between.
    store_.reset();
    std::string error;
    // Of the 52 keys written only "after" may remain, hence one row.
    EXPECT_EQ(store_test::readRawRows(file_, error).size(), 1u) << error; // the rows are gone from the file
}

TEST_F(SettingsStoreTest, DeleteAndRewriteWithinOneFrame) {
    store().setInt("kept", 1);
    store().commitFrame();

    // Delete and rewrite reach the file in a single commit, and the new value has another type
    // than the saved row. Only the last state of the key may count.
    store().deleteKey("kept");
    store().setString("kept", "rewritten");
    store().setInt("gone", 5);
    store().deleteKey("gone"); // written and deleted before any commit
    restart();

    EXPECT_EQ(store().getString("kept"), "rewritten");
    // Neither the old integer 1 nor a converted string may appear, so the fallback is the only
    // right answer.
    EXPECT_EQ(store().getInt("kept", -3), -3);
    EXPECT_FALSE(store().hasKey("gone"));
}

TEST_F(SettingsStoreTest, ChangesNotYetCommittedAreSavedOnClose) {
    store().setInt("coins", 250);
    store().setString("name", "ace");
    store_.reset(); // quit without an end of frame: the destructor flushes
    openStore();
    EXPECT_EQ(store().getInt("coins"), 250);
    EXPECT_EQ(store().getString("name"), "ace");

    store().setInt("coins", 300);
    store().flush();
    store().checkpoint();
    // The values differ at each step, 250, 300, then 310, so the reopened file shows which write
    // was the last to reach it.
    store().setInt("coins", 310);
    store().checkpoint(); // commits what is pending first
    store().close();
    // close() leaves the object usable: reads still work and find nothing.
    EXPECT_FALSE(store().hasKey("coins")); // closed: empty
    // Assigning the new store destroys the closed one before open() runs.
    openStore();
    EXPECT_EQ(store().getInt("coins"), 310);
    EXPECT_TRUE(log_.lines.empty());
}

} // namespace
