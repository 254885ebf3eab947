#pragma once
// The Windows-1252 code page ("Western European, ANSI"): the 8-bit encoding of
// player names in the record files. Bytes 0x00..0x7F and 0xA0..0xFF are
// Latin-1; 0x80..0x9F hold the code page's own characters (the euro sign,
// typographic quotes, ...), five of which are undefined.

#include <QByteArray>
#include <QString>
#include <optional>

// The text as Windows-1252 bytes, one per character; absent when a character
// has no place in the code page.
std::optional<QByteArray> toWindows1252(const QString& text);

// The bytes as text; absent when a byte is one of the five the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<QString> fromWindows1252(const QByteArray& bytes);
