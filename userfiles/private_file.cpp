#include "userfiles/private_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace userfiles {

bool makeFolder(const QString& path, QString* failure)
{
    if (QDir(path).exists())
        return true;
    if (!QDir().mkpath(path)) {
        *failure = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")
                       .arg(QDir::toNativeSeparators(path));
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace userfiles
