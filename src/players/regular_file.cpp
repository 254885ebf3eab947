/*
 * Vets and opens player files: lstat refuses anything but a regular file before any open, so
 * opening can never block on a pipe or device. The file is then opened with O_NOFOLLOW and
 * O_NONBLOCK, and fstat on the descriptor checks it again, because the name may have been replaced
 * in between. notRegularFileReason first follows links through locateRecord. RegularFile owns the
 * descriptor and closes it when destroyed.
 */
#include "players/regular_file.h"

#include "players/record_path.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct FileType {
    mode_t type;
    const char* name;
};
constexpr std::array<FileType, 7> FileTypes = {{
    {S_IFREG, "a regular file"},
    {S_IFDIR, "a directory"},
    {S_IFIFO, "a named pipe (FIFO)"},
    {S_IFSOCK, "a socket"},
    {S_IFCHR, "a character device"},
    {S_IFBLK, "a block device"},
    {S_IFLNK, "a symbolic link"},
}};

}  // namespace

// Only the S_IFMT type bits are compared, so permission bits never affect the match; a type not in
// the table is called a special file.
QString fileTypeName(mode_t mode) {
    for (const FileType& type : FileTypes)
        if ((mode & S_IFMT) == type.type) return QLatin1String(type.name);
    return QStringLiteral("a special file");
}

QString notRegularReason(mode_t mode) {
    if (S_ISREG(mode)) return QString();
    return QStringLiteral("it is %1, not a regular file").arg(fileTypeName(mode));
}

QString notRegularFileReason(const QString& path) {
    const RecordPath where = locateRecord(QFile::encodeName(path));
    if (!where.followed()) return where.refusal;
    struct stat found {};
    // A file stat cannot reach, such as a missing one, gets no reason, so it passes.
    if (::stat(where.file.constData(), &found) != 0) return QString();
    return notRegularReason(found.st_mode);
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

RegularFile RegularFile::open(const QByteArray& path, int flags) {
    RegularFile file;
    struct stat found {};
    // lstat rather than stat, so a symbolic link at `path` is refused as one.
    if (::lstat(path.constData(), &found) == 0) {
        file.m_error = notRegularReason(found.st_mode);
        if (!file.m_error.isEmpty()) return file;
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        // Only ENOENT sets m_missing, which openCreatingEmpty relies on to retry with O_CREAT.
        file.m_missing = errno == ENOENT;
        file.m_error = systemReason(errno);
        return file;
    }
    const int fd = ::open(path.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        file.m_error = systemReason(errno);
        return file;
    }
    // Checked again on the descriptor in case the name changed hands after the lstat.
    if (::fstat(fd, &file.m_status) != 0)
        file.m_error = systemReason(errno);
    else
        file.m_error = notRegularReason(file.m_status.st_mode);
    if (!file.m_error.isEmpty()) {
        ::close(fd);
        return file;
    }
    file.m_fd = fd;
    return file;
}

RegularFile RegularFile::openCreatingEmpty(const QByteArray& path) {
    RegularFile existing = open(path, O_RDONLY);
    // A missing file makes the first open report missing, so the second creates it empty and keeps
    // it open read-write.
    return existing.missing() ? open(path, O_RDWR | O_CREAT) : std::move(existing);
}

// The moved-from object gets -1, so only one destructor closes the descriptor.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_missing(other.m_missing),
      m_status(other.m_status),
      m_error(std::move(other.m_error)) {}

RegularFile::~RegularFile() {
    if (m_fd >= 0) ::close(m_fd);
}
