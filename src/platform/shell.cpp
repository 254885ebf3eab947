/*
 * Opens addresses, starts programs and checks files, each action first deferring to a replacement
 * function installed for tests and otherwise using Qt's desktop services, process starter or file
 * class.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <cerrno>

namespace platform {

namespace {
AddressOpener& opener() {
    static AddressOpener instance;
    return instance;
}
ProgramStarter& starter() {
    static ProgramStarter instance;
    return instance;
}
}  // namespace

ShellResult openAddress(const QString& address) {
    if (opener()) return opener()(address);
    // Relative paths resolve against the current folder, so "notes.txt" becomes a file address in
    // that folder.
    const QUrl url = QUrl::fromUserInput(address, QDir::currentPath());
    // errno is cleared so that a failure that sets no error number reports 0.
    errno = 0;
    const bool opened = url.isValid() && QDesktopServices::openUrl(url);
    return {opened, opened ? 0 : errno};
}

bool startProgram(const QString& path) {
    if (starter()) return starter()(path);
    // The path is the program itself, never a command line.
    return QProcess::startDetached(path, QStringList());
}

bool fileReadable(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

void setAddressOpener(AddressOpener o) { opener() = std::move(o); }
void setProgramStarter(ProgramStarter s) { starter() = std::move(s); }

}  // namespace platform
