#include "spelling/dictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace spelling {

QStringList dictionaryFolders()
{
    QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/dictionaries")};
#ifndef Q_OS_WIN
    folders << QStringLiteral("/usr/share/hunspell");
#endif
    return folders;
}

std::optional<Dictionary> germanDictionary(const QLocale& locale, const QStringList& folders)
{
    QStringList regions;
    if (locale.language() == QLocale::German && locale.territory() != QLocale::Germany) {
        // Only the regional name: Hunspell names its dictionaries language_TERRITORY.
        const QString regional = locale.name();
        if (regional.startsWith(u"de_"))
            regions << regional;
    }
    regions << QStringLiteral("de_DE");
    // The extended lists (frami) know many more of the forms writers use.
    QStringList names;
    for (const QString& region : regions)
        names << region + QStringLiteral("_frami") << region;
    for (const QString& name : names) {
        for (const QString& folder : folders) {
            const QDir dir(folder);
            const QFileInfo affix(dir.filePath(name + QStringLiteral(".aff")));
            const QFileInfo words(dir.filePath(name + QStringLiteral(".dic")));
            if (affix.isFile() && affix.isReadable() && words.isFile() && words.isReadable())
                return Dictionary{affix.absoluteFilePath(), words.absoluteFilePath()};
        }
    }
    return std::nullopt;
}

} // namespace spelling
