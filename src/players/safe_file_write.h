#pragma once
// Replaces a file's content so that a failure loses nothing: the new content
// goes to a temporary file beside it, which is synced and then renamed over the
// file. A full disk, a write error or a missing permission leaves the old file
// as it was and no temporary file behind.

#include <QByteArray>
#include <QString>

// False on failure, with the system's reason ("No space left on device").
bool writeFileSafely(const QString& file, const QByteArray& content, QString* reason);
