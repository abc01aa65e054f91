// Where the store's file lives by default.

#include "engine/store/data_dir.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for the scope of a test.
class ScopedEnv {
public:
    // Copies the old value before changing it, since the text getenv points to may not survive
    // setenv. An absent value removes the variable, while an empty string leaves it set but empty;
    // the test needs both.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left empty.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeElseHomeAndCreatesTheFolder) {
    store_test::TempDir dir;
    const std::string home = (dir.path() / "home").string();
    const std::string xdg = (dir.path() / "xdg").string();
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", xdg, dir.path() / "xdg" / "frontline"},
        {"XDG_DATA_HOME unset", std::nullopt, dir.path() / "home" / ".local" / "share" / "frontline"},
        {"XDG_DATA_HOME empty", std::string(), dir.path() / "home" / ".local" / "share" / "frontline"},
        {"XDG_DATA_HOME relative (ignored)", std::string("relative/dir"),
         dir.path() / "home" / ".local" / "share" / "frontline"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both trees are removed before each case, so the folder found afterwards was created by
        // that case's call.
        std::filesystem::remove_all(dir.path() / "home");
        std::filesystem::remove_all(dir.path() / "xdg");
        // Lives for one pass of the loop, so the variable is restored before the next case sets
        // it.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(eng::defaultDataDir("frontline"), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

} // namespace
