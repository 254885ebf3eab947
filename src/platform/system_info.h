#pragma once
// What the system says about itself: a version record shaped like the one
// Windows fills for GetVersionEx (OSVERSIONINFOEX), and the screen's logical
// density. Tests replace both queries.
//
// On this system the record names no Windows edition: dwPlatformId is
// PlatformLinux (0x10001, outside the Windows ids 0, 1 and 2), the major and
// minor versions are the kernel's, szCSDVersion is the distribution's name
// and wSuiteMask and wProductType are 0.

#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

constexpr std::uint32_t PlatformLinux = 0x10001;

struct OsVersionInfo {
    std::uint32_t dwOSVersionInfoSize = 156;
    std::uint32_t dwMajorVersion = 0;
    std::uint32_t dwMinorVersion = 0;
    std::uint32_t dwBuildNumber = 0;
    std::uint32_t dwPlatformId = 0;
    QString szCSDVersion;  // at most 127 characters
    std::uint16_t wServicePackMajor = 0;
    std::uint16_t wServicePackMinor = 0;
    std::uint16_t wSuiteMask = 0;
    std::uint8_t wProductType = 0;
    std::uint8_t wReserved = 0;
};

// Fills info; false when the system cannot be asked.
bool queryOsVersion(OsVersionInfo& info);

// Horizontal logical pixels per inch of the primary screen; 0 without a screen.
int screenLogicalDpiX();

// Replacements for tests; an empty function restores the real query.
using OsVersionQuery = std::function<bool(OsVersionInfo& info)>;
using DpiQuery = std::function<int()>;
void setOsVersionQuery(OsVersionQuery query);
void setDpiQuery(DpiQuery query);

}  // namespace platform
