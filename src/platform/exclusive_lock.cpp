/*
 * Takes non-blocking flock() locks on a descriptor the object owns. Both factories get a
 * close-on-exec descriptor and hand it to lock(). lock() records the file's device and inode for
 * covers() and keeps the descriptor only on success. Moves pass the descriptor on, and the
 * destructor closes it, which drops the lock.
 */
#include "platform/exclusive_lock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

QString reasonOf(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

ExclusiveLock ExclusiveLock::onFolder(const QString& folder) {
    ExclusiveLock lock;
    // Close-on-exec: a program started from the machine must not keep the
    // lock after the machine ends.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        lock.m_error = reasonOf(errno);
    else
        lock.lock(fd);
    return lock;
}

ExclusiveLock ExclusiveLock::onOpenFile(int fd) {
    ExclusiveLock lock;
    // The duplicate keeps the file open after the caller closes fd, so the lock lasts as long as
    // this object.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        lock.m_error = reasonOf(errno);
    else
        lock.lock(own);
    return lock;
}

void ExclusiveLock::lock(int ownFd) {
    struct stat status {};
    // Every failure path closes the descriptor, so a failed lock owns none and stays Failed unless
    // flock reported HeldElsewhere.
    if (::fstat(ownFd, &status) != 0) {
        m_error = reasonOf(errno);
        ::close(ownFd);
        return;
    }
    int result;
    do {
        result = ::flock(ownFd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // LOCK_NB never waits: a lock held elsewhere fails at once with EWOULDBLOCK, while EINTR
        // was retried above.
        m_outcome = errno == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Failed;
        m_error = reasonOf(errno);
        ::close(ownFd);
        return;
    }
    m_fd = ownFd;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    m_outcome = Outcome::Locked;
}

bool ExclusiveLock::covers(const struct stat& status) const {
    return isLocked() && status.st_dev == m_device && status.st_ino == m_inode;
}

// The source is left with no descriptor and Failed, so its destructor closes nothing.
ExclusiveLock::ExclusiveLock(ExclusiveLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_device(other.m_device),
      m_inode(other.m_inode),
      m_outcome(std::exchange(other.m_outcome, Outcome::Failed)),
      m_error(std::move(other.m_error)) {}

ExclusiveLock& ExclusiveLock::operator=(ExclusiveLock&& other) noexcept {
    if (this != &other) {
        // The old descriptor is closed first, which releases the lock this object held.
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_device = other.m_device;
        m_inode = other.m_inode;
        m_outcome = std::exchange(other.m_outcome, Outcome::Failed);
        m_error = std::move(other.m_error);
    }
    return *this;
}

ExclusiveLock::~ExclusiveLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace platform
