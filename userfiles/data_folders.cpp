/*
 * Builds the lists of folders and region names in which language data is looked for, the preferred
 * ones first.
 */
#include "userfiles/data_folders.h"

#include <QCoreApplication>

namespace userfiles {

QStringList dataFolders(QStringView besideProgram, QStringView system)
{
    QStringList folders{QCoreApplication::applicationDirPath() + u'/' + besideProgram.toString()};
#ifndef Q_OS_WIN
    folders << system.toString();
#else
    (void)system;
#endif
    return folders;
}

QStringList germanRegions(const QLocale& locale)
{
    QStringList regions;
    // Only the regional name: dictionaries and thesauri are named language_TERRITORY.
    if (locale.language() == QLocale::German && locale.territory() != QLocale::Germany &&
        locale.name().startsWith(u"de_"))
        regions << locale.name();
    // Added last in every case: an Austrian locale gives de_AT, de_DE, an English one de_DE alone.
    regions << QStringLiteral("de_DE");
    return regions;
}

} // namespace userfiles
