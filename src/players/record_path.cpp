#include "players/record_path.h"

#include <QDir>
#include <QFile>
#include <climits>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More links in a row than this and the name is left as it is: opening it
// then fails as the system fails a loop of links.
constexpr int MostLinksFollowed = 40;

QString userName(uid_t user) {
    passwd entry {};
    passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("user %1").arg(user);
}

// A link may be followed when the user running the machine made it, or the
// owner of the folder it stands in did: only they could have put it there
// in a folder that others may write too.
bool mayFollow(const QByteArray& link, const struct stat& linkStatus) {
    if (linkStatus.st_uid == ::geteuid()) return true;
    struct stat folder {};
    return ::stat(folderOf(link).constData(), &folder) == 0 && folder.st_uid == linkStatus.st_uid;
}

}  // namespace

QString RecordPath::shownFile() const { return QDir::cleanPath(QDir::current().absoluteFilePath(QFile::decodeName(file))); }

QByteArray folderOf(const QByteArray& path) {
    const int slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return path.left(slash);
}

RecordPath locateRecord(const QByteArray& name) {
    RecordPath where{name, {}};
    for (int hop = 0; hop < MostLinksFollowed; ++hop) {
        struct stat status {};
        if (::lstat(where.file.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(where.file.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length <= 0 || length >= target.size()) break;
        target.truncate(static_cast<int>(length));
        const QByteArray next = target.startsWith('/') ? target : folderOf(where.file) + "/" + target;
        if (!mayFollow(where.file, status)) {
            where.refusal = QStringLiteral("it %1 a symbolic link to %2 made by another user (%3); such a link is not "
                                           "followed")
                                .arg(hop == 0 ? QStringLiteral("is") : QStringLiteral("leads to"),
                                     RecordPath{next, {}}.shownFile(), userName(status.st_uid));
            break;
        }
        where.file = next;
    }
    return where;
}
