/*
 * Answers the version and screen-density queries from the kernel release, the distribution's name
 * and Qt's primary screen, unless a test has installed a replacement, which then answers alone.
 * Each replacement sits in a function-local static, so it exists before its first use.
 */
#include "platform/system_info.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

namespace platform {

namespace {
OsVersionQuery& versionQuery() {
    static OsVersionQuery instance;
    return instance;
}
DpiQuery& dpiQuery() {
    static DpiQuery instance;
    return instance;
}

// "6.1.0-13-amd64" gives 6, 1 and 0.
std::uint32_t kernelVersionPart(int index) {
    // Only the part before the first dash is read; a missing or non-numeric part gives 0, as
    // toUInt returns for it.
    const QString numbers = QSysInfo::kernelVersion().section('-', 0, 0);
    return numbers.section('.', index, index).toUInt();
}
}  // namespace

bool queryOsVersion(OsVersionInfo& info) {
    if (versionQuery()) return versionQuery()(info);
    info.dwMajorVersion = kernelVersionPart(0);
    info.dwMinorVersion = kernelVersionPart(1);
    info.dwBuildNumber = kernelVersionPart(2);
    info.dwPlatformId = PlatformLinux;
    info.szCSDVersion = QSysInfo::prettyProductName().left(127);
    return true;
}

int screenLogicalDpiX() {
    if (dpiQuery()) return dpiQuery()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : 0;
}

void setOsVersionQuery(OsVersionQuery query) { versionQuery() = std::move(query); }
void setDpiQuery(DpiQuery query) { dpiQuery() = std::move(query); }

}  // namespace platform
