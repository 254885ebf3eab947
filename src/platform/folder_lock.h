#pragma once
// An exclusive lock on a folder, held for as long as the object lives.
//
// It is a flock() on the folder's own descriptor: no file is created, so a
// read-only folder can be locked too, and the kernel drops the lock when the
// process ends however it ends, so a killed program never blocks the next.

#include <QString>

namespace platform {

class FolderLock {
public:
    enum class Outcome { Locked, HeldElsewhere, Failed };

    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome outcome() const { return m_outcome; }
    const QString& error() const { return m_error; }  // why it failed

private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Failed;
    QString m_error;
};

}  // namespace platform
