// What the About window and the Help menu's web entries show: the program's version and the two
// web addresses of the program's site.
#pragma once

#include <string>
#include <string_view>

namespace statrix {

// The program's home page ("Homepage" and the About window's link) and its news page, where a
// newer version is announced ("Version check").
inline constexpr const char* HomePageAddress = "https://statrix.org/";
inline constexpr const char* NewsPageAddress = "https://statrix.org/news/";

// "Version " and the four numbers major.minor.release.build of a version text such as the
// build's "0.1.0": missing numbers count as 0, anything after the fourth is left out.
std::string VersionText(std::string_view version);

// The version of this build as the About window shows it.
std::string ProgramVersionText();

// The About window's warranty disclaimer.
std::string WarrantyDisclaimer();

} // namespace statrix
