#include "players/safe_file_write.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Permissions for the new file: those of the file it replaces, or what a newly
// created file would get.
mode_t permissionsFor(const struct stat* existing) {
    if (existing) return existing->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const QByteArray& content) {
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

bool writeFileSafely(const QString& file, const QByteArray& content, QString* reason) {
    const QByteArray target = QFile::encodeName(file);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        *reason = QStringLiteral("not a regular file");
        return false;
    }
    // Renaming would replace a read-only file as well; refuse as a write would.
    if (exists && ::access(target.constData(), W_OK) != 0) {
        *reason = systemReason(errno);
        return false;
    }

    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        *reason = systemReason(errno);
        return false;
    }
    int error = 0;
    if (::fchmod(fd, permissionsFor(exists ? &existing : nullptr)) != 0 || !writeAll(fd, content) ||
        ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) error = errno;
    if (error == 0) return true;
    ::unlink(temporary.constData());
    *reason = systemReason(error);
    return false;
}
