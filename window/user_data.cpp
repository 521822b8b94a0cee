#include "window/user_data.h"

#include "book/vocabulary.h"
#include "window/program.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace bookwindow {

QString userDataPath(QStringView name)
{
    static const QString folder = [] {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        if (!QDir(path).exists() && QDir().mkpath(path))
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }();
    return folder + u'/' + name.toString();
}

QStringList gameWords()
{
    // The book's faces and colours, the program's name, and the names the help text gives.
    QStringList words = programName.toString().split(u' ');
    for (const book::FaceEntry& face : book::faces)
        words += face.name.toString().split(u' ');
    for (const book::PaletteEntry& colour : book::palette)
        words << colour.caption.toString();
    words << QStringLiteral("Baumeld") << QStringLiteral("Haskerl");
    return words;
}

} // namespace bookwindow
