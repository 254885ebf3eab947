#pragma once
// The shell: open an address with its default handler, start a program by
// its path, and test whether a file can be read.
//
// Addresses and paths are handed over as single arguments; nothing here
// builds a command line for a shell to parse. Tests replace the opener and
// the starter with recorders.

#include <QString>
#include <functional>

namespace platform {

struct ShellResult {
    bool ok = false;
    int errorCode = 0;  // the system's error number when the handler failed, else 0
};

// Opens a web address, or a file by its path, with the desktop's handler.
ShellResult openAddress(const QString& address);

// Starts the program at path as a separate process and does not wait for it;
// false when it cannot be started.
bool startProgram(const QString& path);

// True when path names a file that exists and can be opened for reading.
bool fileReadable(const QString& path);

// Replacements for tests; an empty function restores the real action.
using AddressOpener = std::function<ShellResult(const QString& address)>;
using ProgramStarter = std::function<bool(const QString& path)>;
void setAddressOpener(AddressOpener opener);
void setProgramStarter(ProgramStarter starter);

}  // namespace platform
