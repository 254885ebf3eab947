#pragma once
// Three queries of the operating system offered as utilities: the Windows
// edition the program runs on, whether a file can be read, and whether the
// desktop uses small fonts. Nothing in the machine relies on them.

#include <QString>
#include <cstdint>

namespace krovel {

// Horizontal logical pixels per inch as last read by IsScreenFontSmall; 0 until then.
extern std::int32_t screenDpi;

// The Windows edition's name, or "" when the query fails or names no edition.
QString GetOSVer();

// -1 (True) when Path can be opened for reading; otherwise 0 (False), after
// a message that names the file.
std::int16_t FileExist(const QString& Path);

// True when the desktop's horizontal density is exactly 96 pixels per inch.
bool IsScreenFontSmall();

}  // namespace krovel
