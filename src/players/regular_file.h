#pragma once
// Player files are plain files. Anything else under a player file's name (a
// named pipe, a directory, a device, a socket) is refused by its status
// before it is opened, so that no open can block on it; what is opened is
// opened without blocking and checked again through its descriptor, in case
// the name changed hands in between.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// What a file of this mode is, for the player: "a named pipe (FIFO)", "a
// directory"...
QString fileTypeName(mode_t mode);
// "it is a directory, not a regular file" for anything but a regular file;
// empty for a regular file.
QString notRegularReason(mode_t mode);
// Why `path` cannot serve as a player file without opening it: empty when it
// is a regular file or missing, its links followed where they may be
// (record_path.h); a link that may not be followed is refused.
QString notRegularFileReason(const QString& path);
// The reason for a system error number ("No space left on device").
QString systemReason(int error);

// A descriptor of a regular file, closed with the object.
class RegularFile {
public:
    // Opens `path` itself with `flags` plus O_NOFOLLOW, O_NONBLOCK and
    // O_CLOEXEC: a symbolic link there is refused like any other file that
    // is not a regular file, so callers pass the file locateRecord() found.
    // A missing file is created when `flags` hold O_CREAT, and otherwise
    // reported as missing.
    static RegularFile open(const QByteArray& path, int flags);
    // Opens `path` for reading, first creating it empty when it is missing.
    static RegularFile openCreatingEmpty(const QByteArray& path);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    ~RegularFile();

    bool isOpen() const { return m_fd >= 0; }
    bool missing() const { return m_missing; }
    int fd() const { return m_fd; }
    const struct stat& status() const { return m_status; }
    const QString& error() const { return m_error; }  // why it is not open

private:
    RegularFile() = default;
    int m_fd = -1;
    bool m_missing = false;
    struct stat m_status {};
    QString m_error;
};
