/*
 * Creates folders and writes files for their owner, reporting failure as a WriteFault and success
 * as an empty one.
 */
#include "userfiles/private_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace userfiles {

WriteFault makeFolder(const QString& path)
{
    if (QDir(path).exists())
        return {};
    if (!QDir().mkpath(path)) {
        const WriteCause cause = lastErrorCause(QFileInfo(path).absolutePath(), 1);
        // A file where the folder belongs leaves no error that says so.
        return {cause == WriteCause::Other ? WriteCause::NoFolder : cause, WriteStep::Create, path,
                QString()};
    }
    // Narrows just the last folder of the path; parents made by mkpath and folders that already
    // existed keep their permissions.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return {};
}

WriteFault writeWhole(const QString& path, QByteArrayView bytes)
{
    return writeWholeFile(path, bytes, QFile::ReadOwner | QFile::WriteOwner).fault;
}

} // namespace userfiles
