#include "window/user_data.h"

#include "book/vocabulary.h"
#include "userfiles/private_file.h"
#include "window/program.h"

#include <QStandardPaths>

namespace bookwindow {

QString userDataPath(QStringView name)
{
    static const QString folder = [] {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        // A folder that cannot be made is told by the writers that need it.
        QString ignored;
        userfiles::makeFolder(path, &ignored);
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
