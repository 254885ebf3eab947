#include "players/safe_file_write.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "players/record_path.h"
#include "players/regular_file.h"

namespace {

// A save's temporary file is "<file>~krovel-saving.XXXXXX": the marker is one
// no one gives a file by habit, so that the clean-up at start-up can never
// take a file of the player's for one of ours.
constexpr char TemporaryMarker[] = "~krovel-saving.";
// The six characters mkostemp puts in place of "XXXXXX".
constexpr int TemporarySuffixLength = 6;

// Permissions for a new file: what a newly created file would get.
mode_t newFilePermissions() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Syncs the folder so that a rename in it survives a power loss. A folder
// that cannot be opened (one the player may write and enter but not read, or
// on a file system that does not open folders) is left unsynced, and a sync
// the file system refuses is let go: the new file is in place all the same,
// and the save is done without the sync.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A file with more than one name (hard links) is updated in place: a new file
// renamed over one name would leave every other name on the old record. The
// head is one write at offset 0 followed by fsync. A record this small lies
// within the first sector and page of the file, so a reader, a kill and the
// disk see either the old head or the new one, never a mix; the tail is not
// touched at all.
bool replaceHeadInPlace(const RegularFile& file, const QByteArray& head, const HeadReplacement& how,
                        QString* reason) {
    if (how.mayWrite && !how.mayWrite(file.fd(), reason)) return false;
    ssize_t written;
    do {
        written = ::pwrite(file.fd(), head.constData(), static_cast<size_t>(head.size()), 0);
    } while (written < 0 && errno == EINTR);
    if (written != head.size()) {
        *reason = systemReason(written < 0 ? errno : ENOSPC);
        return false;
    }
    if (::fsync(file.fd()) != 0) {
        *reason = systemReason(errno);
        return false;
    }
    return true;
}

// Writes `head` and the tail of `old` (when there is one) to a temporary file
// beside `target`, then renames it over `target` and syncs the folder.
bool replaceByRename(const QByteArray& target, const QByteArray& head, const RegularFile* old,
                     const HeadReplacement& how, QString* reason) {
    QByteArray temporary = target + TemporaryMarker + QByteArray(TemporarySuffixLength, 'X');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *reason = systemReason(errno);
        return false;
    }
    const bool hasOld = old && old->isOpen();
    const mode_t permissions = hasOld ? old->status().st_mode & 07777 : newFilePermissions();
    int error = 0;
    if (::fchmod(fd, permissions) != 0 || !writeAll(fd, head.constData(), head.size())) error = errno;
    if (error == 0 && hasOld && !copyFileTail(old->fd(), head.size(), fd, reason)) error = -1;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error == 0 && how.mayWrite && !how.mayWrite(fd, reason)) error = -1;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        if (error > 0) *reason = systemReason(error);
        return false;
    }
    // The new record is in place, so the save is done; the folder's sync only
    // keeps a power loss from bringing the old one back.
    syncFolder(folderOf(target));
    return true;
}

}  // namespace

bool replaceFileHead(const QString& file, const QByteArray& head, QString* reason, const HeadReplacement& how) {
    const QByteArray name = QFile::encodeName(file);
    // A new file in the name's own place has nothing to keep from the old one.
    if (how.inNamesPlace) return replaceByRename(name, head, nullptr, how, reason);
    const RecordPath where = locateRecord(name);
    if (!where.followed()) {
        *reason = where.refusal;
        return false;
    }
    const QByteArray& target = where.file;
    const RegularFile old = RegularFile::open(target, O_RDONLY);
    if (!old.isOpen() && !old.missing()) {
        *reason = old.error();
        return false;
    }
    // A rename would replace a read-only file as well; refuse as a write would.
    if (old.isOpen() && ::access(target.constData(), W_OK) != 0) {
        *reason = systemReason(errno);
        return false;
    }
    if (old.isOpen() && old.status().st_nlink > 1) {
        const RegularFile linked = RegularFile::open(target, O_WRONLY);
        if (!linked.isOpen()) {
            *reason = linked.error();
            return false;
        }
        return replaceHeadInPlace(linked, head, how, reason);
    }
    if (old.isOpen() && how.mayWrite && !how.mayWrite(old.fd(), reason)) return false;
    return replaceByRename(target, head, &old, how, reason);
}

bool copyFileTail(int from, qint64 offset, int to, QString* reason, const std::function<void(qint64)>& chunkCopied) {
    const auto buffer = std::make_unique<char[]>(FileCopyChunkBytes);
    for (qint64 at = offset;;) {
        const ssize_t got = ::pread(from, buffer.get(), FileCopyChunkBytes, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || (got > 0 && !writeAll(to, buffer.get(), got))) {
            *reason = systemReason(errno);
            return false;
        }
        if (got == 0) return true;
        at += got;
        if (chunkCopied) chunkCopied(got);
    }
}

namespace {

// Removes the temporary files of our saves beside the file `path`.
void removeTemporaryFilesBeside(const QString& path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QDir folder(slash < 0 ? QStringLiteral(".") : path.left(qMax(slash, 1)));
    const QString prefix = path.mid(slash + 1) + QLatin1String(TemporaryMarker);
    static const QRegularExpression temporarySuffix(QStringLiteral("^[A-Za-z0-9]{%1}$").arg(TemporarySuffixLength));
    for (const QString& name : folder.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden | QDir::System))
        if (name.startsWith(prefix) && temporarySuffix.match(name.mid(prefix.size())).hasMatch())
            QFile::remove(folder.filePath(name));
}

}  // namespace

void removeLeftoverTemporaryFiles(const QString& file) {
    // Beside the name (where a new file takes its place) and beside the file
    // its links lead to (where its saves write), when they may be followed.
    removeTemporaryFilesBeside(file);
    const QByteArray name = QFile::encodeName(file);
    const RecordPath where = locateRecord(name);
    if (where.followed() && where.throughLink(name)) removeTemporaryFilesBeside(QFile::decodeName(where.file));
}
