#pragma once
// An exclusive lock on a folder or a file, held for as long as the object
// lives.
//
// It is a flock() on a descriptor of the lock's own: no file is created, so a
// read-only folder can be locked too, and the kernel drops the lock when the
// process ends however it ends, so a killed program never blocks the next.
// The lock belongs to that descriptor, not to the process: a second lock
// taken on the same file by the same program conflicts with the first.

#include <QString>

#include <sys/stat.h>

namespace platform {

class ExclusiveLock {
public:
    enum class Outcome { Locked, HeldElsewhere, Failed };

    // Opens `folder` and locks it.
    static ExclusiveLock onFolder(const QString& folder);
    // Locks the file open on `fd` through a descriptor of its own: `fd`
    // stays the caller's to close.
    static ExclusiveLock onOpenFile(int fd);

    ExclusiveLock(ExclusiveLock&& other) noexcept;
    ExclusiveLock& operator=(ExclusiveLock&& other) noexcept;
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    ~ExclusiveLock();

    Outcome outcome() const { return m_outcome; }
    bool isLocked() const { return m_outcome == Outcome::Locked; }
    const QString& error() const { return m_error; }  // why it is not locked
    // Whether this lock is on the file `status` describes.
    bool covers(const struct stat& status) const;

private:
    ExclusiveLock() = default;
    void lock(int ownFd);

    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    Outcome m_outcome = Outcome::Failed;
    QString m_error;
};

}  // namespace platform
