/*
 * Answers three operating-system questions through the platform layer: the Windows edition's name,
 * whether a file can be read, and whether the horizontal logical density is 96. GetOSVer fills a
 * version record and walks a constant table of editions in order. It takes the first row whose
 * platform id, field tests and optional service-pack marker all match. FileExist shows a message
 * box only when the file cannot be read. IsScreenFontSmall stores each density it reads in
 * screenDpi, so that value stays 0 until the first call.
 */
#include "machine/system_queries.h"

#include <array>

#include "info/application_title.h"
#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "platform/system_info.h"

namespace krovel {

std::int32_t screenDpi = 0;

namespace {

// A test on one field of the version record.
struct FieldTest {
    enum Kind { Any, Is, IsNot };
    Kind kind = Any;
    std::uint32_t value = 0;

    // Any accepts every value, Is accepts only value, and IsNot accepts all but value; for
    // example, isNot(1) given 3 is IsNot, so false == (3 == 1) holds and 3 passes.
    constexpr bool accepts(std::uint32_t field) const {
        return kind == Any || (kind == Is) == (field == value);
    }
};
constexpr FieldTest any{};
constexpr FieldTest is(std::uint32_t value) { return {FieldTest::Is, value}; }
constexpr FieldTest isNot(std::uint32_t value) { return {FieldTest::IsNot, value}; }

struct Edition {
    std::uint32_t platformId;
    FieldTest major;
    FieldTest minor;
    FieldTest productType;
    FieldTest suiteMask;  // the whole mask, not its bits
    const char* servicePackMarker;  // must stand in the service-pack text in capitals; nullptr: no test
    const char* name;
};

// The first row whose tests all pass names the edition.
constexpr std::array<Edition, 18> editions{{
    {0, any, any, any, any, nullptr, "Windows 3.x"},
    {1, any, is(0), any, any, nullptr, "Windows 95"},
    {1, any, is(10), any, any, "A", "Windows 98 SE"},
    {1, any, is(10), any, any, nullptr, "Windows 98"},
    {1, any, is(90), any, any, nullptr, "Windows Me"},
    {2, is(3), is(0), any, any, nullptr, "Windows NT 3"},
    {2, is(3), is(1), any, any, nullptr, "Windows NT 3.1"},
    {2, is(3), is(5), any, any, nullptr, "Windows NT 3.5"},
    {2, is(3), is(51), any, any, nullptr, "Windows NT 3.51"},
    {2, is(4), any, any, any, nullptr, "Windows NT 4"},
    {2, is(5), is(0), is(1), any, nullptr, "Windows 2000 Professional"},
    {2, is(5), is(0), is(3), is(2), nullptr, "Windows 2000 Advanced Server"},
    {2, is(5), is(0), is(3), is(128), nullptr, "Windows 2000 DataCenter Server"},
    {2, is(5), is(0), is(3), any, nullptr, "Windows 2000 Server"},
    {2, is(5), is(1), is(1), is(512), nullptr, "Windows XP Home Edition"},
    {2, is(5), is(1), is(1), any, nullptr, "Windows XP Professional"},
    {2, is(5), is(1), isNot(1), is(2), nullptr, "Windows .NET Enterprise Server"},
    {2, is(5), is(1), isNot(1), any, nullptr, "Windows .NET Server"},
}};

// Rows are tried in table order, so narrower rows must stand first. With platform 2, version 5.1,
// product type 1 and suite mask 512, the Home Edition row matches first; a mask of 512 plus any
// other bit fails is(512) and falls through to Professional.
bool matches(const Edition& edition, const platform::OsVersionInfo& info) {
    return edition.platformId == info.dwPlatformId && edition.major.accepts(info.dwMajorVersion) &&
           edition.minor.accepts(info.dwMinorVersion) && edition.productType.accepts(info.wProductType) &&
           edition.suiteMask.accepts(info.wSuiteMask) &&
           (!edition.servicePackMarker ||
            info.szCSDVersion.toUpper().contains(QLatin1String(edition.servicePackMarker)));
}

}  // namespace

QString GetOSVer() {
    platform::OsVersionInfo info;
    info.dwOSVersionInfoSize = 156;
    if (!platform::queryOsVersion(info)) return QString();
    for (const Edition& edition : editions)
        if (matches(edition, info)) return QString::fromLatin1(edition.name);
    return QString();
}

std::int16_t FileExist(const QString& Path) {
    // Returns at once for a readable file, so the message box appears only on failure.
    if (platform::fileReadable(Path)) return -1;
    platform::showMessage(nullptr, QString::fromLatin1(ApplicationTitle), "no file for " + Path);
    return 0;
}

bool IsScreenFontSmall() {
    // Each call overwrites screenDpi, also when the answer is false.
    screenDpi = platform::screenLogicalDpiX();
    return screenDpi == 96;
}

}  // namespace krovel

namespace krovel {

// The main window offers the queries as its own public operations.
QString krovel::GetOSVer() const { return ::krovel::GetOSVer(); }
// The qualified names reach the namespace functions; unqualified, the call inside the member would
// find the member of the same name and call itself.
std::int16_t krovel::FileExist(const QString& Path) const { return ::krovel::FileExist(Path); }

}  // namespace krovel
