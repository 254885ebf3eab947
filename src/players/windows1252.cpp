/*
 * Converts between text and Windows-1252 one unit at a time: code points up to 0xFF pass straight
 * through except 0x80..0x9F, which go through kSpecials. Any character without a byte, or
 * undefined byte, makes the whole result absent.
 */
#include "players/windows1252.h"

#include <array>

namespace {

// Characters of bytes 0x80..0x9F; 0 marks an undefined byte.
constexpr std::array<char16_t, 32> kSpecials = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,  // 88..8F
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,  // 98..9F
};
constexpr char16_t kFirstSpecial = 0x80;

bool isSpecialByte(unsigned byte) {
    return byte >= kFirstSpecial && byte < kFirstSpecial + kSpecials.size();
}

std::optional<unsigned char> encodeChar(char16_t ch) {
    // U+0080..U+009F are not mapped to themselves: they fall through to the table, which holds
    // none of them, and are refused. U+20AC is found at index 0 and becomes 0x80.
    if (ch <= 0xFF && !isSpecialByte(ch)) return static_cast<unsigned char>(ch);
    for (std::size_t i = 0; i < kSpecials.size(); ++i) {
        if (kSpecials[i] == ch) return static_cast<unsigned char>(kFirstSpecial + i);
    }
    return std::nullopt;
}

std::optional<char16_t> decodeByte(unsigned char byte) {
    if (!isSpecialByte(byte)) return char16_t(byte);
    const char16_t ch = kSpecials[byte - kFirstSpecial];
    // A 0 entry marks an undefined byte, so 0x81 is refused.
    if (ch == 0) return std::nullopt;
    return ch;
}

}  // namespace

std::optional<QByteArray> toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // QString iterates UTF-16 units, so a character beyond U+FFFF arrives as surrogates, which
    // match nothing and are refused.
    for (const QChar ch : text) {
        const auto byte = encodeChar(ch.unicode());
        if (!byte) return std::nullopt;
        bytes.append(static_cast<char>(*byte));
    }
    return bytes;
}

std::optional<QString> fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto ch = decodeByte(static_cast<unsigned char>(byte));
        if (!ch) return std::nullopt;
        text.append(QChar(*ch));
    }
    return text;
}
