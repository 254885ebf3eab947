#pragma once
// Replaces the head of a file so that a failure or a kill loses nothing.
//
// The new content goes to a temporary file "<file>~krovel-saving.XXXXXX"
// beside the file, which is synced and renamed over it; the folder is then
// synced, where it can be opened, so that the rename itself survives a power
// loss. A full disk, a write error or a missing permission leaves the old
// file as it was and no temporary file behind; once the new file is in place
// the save has succeeded. Symbolic links are followed where they may be
// (record_path.h): their target is replaced and the link stays a link. A
// link that may not be followed, and anything but a regular file, is
// refused.

#include <QByteArray>
#include <QString>
#include <functional>

// How a save treats the file it replaces.
struct HeadReplacement {
    // A new file takes the name's own place: its links are not followed, and
    // nothing of the file it stood for is kept or written. For a name whose
    // file turned out to be no player record.
    bool inNamesPlace = false;
    // Runs on each file the save touches: the file it replaces, before
    // anything is written, and then the file that is about to hold the new
    // head (the same file when it is written in place; the new file before
    // its rename, otherwise). Returning false stops the save, with `reason`
    // set, and leaves the old file as it was.
    std::function<bool(int fd, QString* reason)> mayWrite;
};

// Writes `head` over the first head.size() bytes of `file` (creating it when
// missing) and keeps every byte after them. False on failure, with the
// system's reason ("No space left on device").
bool replaceFileHead(const QString& file, const QByteArray& head, QString* reason, const HeadReplacement& how = {});

// Removes the temporary files that a save cut short (a kill, a power loss)
// left beside `file` and beside the file its links lead to: only names with
// the save's own marker, never a file of the player's.
void removeLeftoverTemporaryFiles(const QString& file);

// A file's tail is copied this many bytes at a time, so that the memory a
// save needs does not grow with the file.
inline constexpr qint64 FileCopyChunkBytes = qint64{1} << 20;

// Appends the bytes of `from` past `offset` to `to`, one chunk of at most
// FileCopyChunkBytes at a time; `chunkCopied` (when given) hears of each
// chunk's size. False on failure, with the reason.
bool copyFileTail(int from, qint64 offset, int to, QString* reason,
                  const std::function<void(qint64)>& chunkCopied = {});
