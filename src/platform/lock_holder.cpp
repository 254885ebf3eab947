#include "platform/lock_holder.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sys/sysmacros.h>

namespace platform {

namespace {

// "MAJ:MIN:INODE", the device in hexadecimal, as /proc/locks names a file.
QByteArray lockedFileName(const struct stat& status) {
    return QByteArray::number(major(status.st_dev), 16).rightJustified(2, '0') + ':' +
           QByteArray::number(minor(status.st_dev), 16).rightJustified(2, '0') + ':' +
           QByteArray::number(static_cast<qulonglong>(status.st_ino));
}

}  // namespace

QString lockHolderFolder(const struct stat& status) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    const QByteArray wanted = lockedFileName(status);
    // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234567 0 EOF"; a waiter's line
    // has "->" after the number and holds nothing.
    for (QByteArray line = locks.readLine(); !line.isEmpty(); line = locks.readLine()) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] != "FLOCK" || fields[5] != wanted) continue;
        bool isNumber = false;
        const int pid = fields[4].toInt(&isNumber);
        if (!isNumber || pid <= 0) continue;
        const QString folder = QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget();
        if (!folder.isEmpty()) return folder;
    }
    return QString();
}

}  // namespace platform
