/*
 * Tests the order in which defaultPrefsFolder() consults its environment variables, with each row
 * of a table setting them through scoped guards that restore the old values before the next row
 * runs.
 */
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qf {
namespace {

// Sets or unsets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied, because the text getenv() points to may change once the variable is set or
        // unset. If there was no value, old_ stays empty and the destructor unsets the variable
        // again.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultPrefsFolderTest, DataDirThenXdgDataHomeThenHome) {
    struct Case {
        const char* dataDir;
        const char* xdgDataHome;
        const char* expected;
    };
    // Null means unset. An empty value is passed over like an unset one, and so is a relative
    // XDG_DATA_HOME.
    const Case cases[] = {
        {"/srv/qf", "/xdg", "/srv/qf"},
        {nullptr, "/xdg", "/xdg/quietfoot"},
        {"", "/xdg", "/xdg/quietfoot"},
        {nullptr, nullptr, "/home/tester/.local/share/quietfoot"},
        {nullptr, "", "/home/tester/.local/share/quietfoot"},
        {nullptr, "relative/xdg", "/home/tester/.local/share/quietfoot"},
    };
    ScopedEnv home("HOME", "/home/tester");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv dataDir("QUIETFOOT_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(defaultPrefsFolder(), std::filesystem::path(c.expected));
    }
}

} // namespace
} // namespace qf
