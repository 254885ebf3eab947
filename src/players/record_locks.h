#pragma once
// One machine per player record, wherever its file is reached from.
//
// The machine locks the file that holds each record it plays: a flock() on
// the file itself, by whatever name it was reached (a symbolic link from
// another folder, or one of several hard links). Another machine that
// reaches the same file by any name finds it locked and does not play it.
// A save that puts a new file in the record's place locks the new file
// before it takes the name, so the lock goes with the record from file to
// file and is never let go while the machine plays it.

#include <QString>
#include <map>
#include <memory>

#include "platform/exclusive_lock.h"

namespace krovel {

class RecordLocks {
public:
    enum class Claim {
        Claimed,  // this machine holds the record now
        Refused,  // another machine plays it, or it cannot be locked
        Unusable  // no record can be read there; loading it says why
    };

    // Locks the record that `file` leads to (creating an empty file where
    // there is none, as a load would) and removes what saves of it cut short
    // left behind. On Refused, `why` says so for the player, naming the file
    // the record is in and the folder of the machine that plays it
    // ("the record in zozazi1.vov (a link to /a/zozazi1.vov) is played by
    // the machine running in /a").
    Claim claim(const QString& file, QString* why);
    // Removes what saves of the record `file` leads to left behind when they
    // were cut short, unless another machine plays that record (its save may
    // be under way). Creates no file, and keeps no lock it did not hold.
    void removeLeftovers(const QString& file);
    // Lets go of every record but the one `file` leads to.
    void keepOnly(const QString& file);

    // For a save: the lock on the file open on `fd`, which is about to hold
    // a record; taken now when this machine does not hold it yet. Null, with
    // the reason, when another machine holds it or it cannot be locked.
    std::shared_ptr<platform::ExclusiveLock> lockFor(int fd, QString* why);
    // The save of `file` succeeded: `lock` is the lock of its record now.
    void hold(const QString& file, std::shared_ptr<platform::ExclusiveLock> lock);

private:
    Claim take(const QString& file, bool creating, QString* why);
    std::shared_ptr<platform::ExclusiveLock> heldOn(const struct stat& status) const;

    std::map<QString, std::shared_ptr<platform::ExclusiveLock>> m_held;  // by the name it was reached by
};

}  // namespace krovel
