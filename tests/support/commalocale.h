// Runs a scope under a locale whose decimal point is a comma (de_DE.UTF-8), as the window runs
// for a German user: Qt applies the user's locale to the C library at start, so printf-style
// number formatting would write "0,98" there.
#pragma once

#include <clocale>
#include <string>

namespace statrix::testing {

class CommaLocale {
public:
    CommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_ALL, name) != nullptr) {
                active_ = true;
                break;
            }
    }
    ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when the system has no such locale (scripts/lib/deps.sh generates it).
    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

} // namespace statrix::testing
