#pragma once
// The program's title: the About window's caption ends with it and the
// program's own message boxes carry it as their title.

namespace krovel {

inline constexpr const char* ApplicationTitle = "radaz_iziver";

}  // namespace krovel
