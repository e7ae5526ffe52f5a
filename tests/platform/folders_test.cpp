// The user's application-data folder and the millisecond tick.
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace statrix {
namespace {

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before setenv or unsetenv runs, because either
        // call may invalidate the pointer from getenv. A variable that was not set leaves old_
        // empty, which the destructor tells apart from one set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals passed
    // below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AppDataFolder, FollowsTheXdgConfigFolderAndFallsBackToHomeConfig) {
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/tmp/statrix-config-test");
        EXPECT_EQ(AppDataFolder(), "/tmp/statrix-config-test/statrix/");
    }
    {
        // A null value unsets the variable, which forces the fallback to HOME.
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", "/tmp/statrix-home-test");
        EXPECT_EQ(AppDataFolder(), "/tmp/statrix-home-test/.config/statrix/");
    }
}

TEST(ProgramFolder, IsEmptyWithoutARunningApplication) {
    EXPECT_EQ(ProgramFolder(), "");
}

TEST(MillisecondTick, NeverRunsBackwards) {
    const auto first = MillisecondTick();
    // Two calls can fall within the same millisecond, so equal ticks must pass.
    EXPECT_GE(MillisecondTick(), first);
}

} // namespace
} // namespace statrix
