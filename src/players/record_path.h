#pragma once
// Where a player file's record really is.
//
// A player file may be a symbolic link: a player who keeps the records
// elsewhere. Its links are followed one at a time, and each only when the
// user running the machine made it or the owner of the folder it stands in
// did (the rule the kernel applies to shared sticky folders, applied here to
// every folder). Anyone may put a link in a folder they may write; followed,
// it would have the machine read and write, with the running user's rights,
// whatever file the link's maker chose.

#include <QByteArray>
#include <QString>

struct RecordPath {
    // The file that holds the record: the name itself, or the last target of
    // its links (which need not exist yet).
    QByteArray file;
    // Why a link on the way is not followed, for the player ("it is a
    // symbolic link to ... made by another user (nobody), ..."); empty when
    // the whole way may be followed.
    QString refusal;

    bool followed() const { return refusal.isEmpty(); }
    // Whether a link was followed to reach the file.
    bool throughLink(const QByteArray& name) const { return file != name; }
    // The file, as the player is shown it: a clean absolute path.
    QString shownFile() const;
};

RecordPath locateRecord(const QByteArray& name);

// The folder part of a path: "." for a bare name.
QByteArray folderOf(const QByteArray& path);
