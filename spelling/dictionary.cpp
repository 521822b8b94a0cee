/*
 * Looks for a readable pair of Hunspell files for a German locale, trying candidate names in order
 * of preference across the given folders.
 */
#include "spelling/dictionary.h"

#include "userfiles/data_folders.h"

#include <QDir>
#include <QFileInfo>

namespace spelling {

QStringList dictionaryFolders()
{
    return userfiles::dataFolders(u"dictionaries", u"/usr/share/hunspell");
}

std::optional<Dictionary> germanDictionary(const QLocale& locale, const QStringList& folders)
{
    const QStringList regions = userfiles::germanRegions(locale);
    // The extended lists (frami) know many more of the forms writers use.
    QStringList names;
    for (const QString& region : regions)
        names << region + QStringLiteral("_frami") << region;
    // Names outside, folders inside: with regions de_AT then de_DE, a plain de_AT in the last
    // folder still wins over de_DE_frami in the first.
    for (const QString& name : names) {
        for (const QString& folder : folders) {
            const QDir dir(folder);
            const QFileInfo affix(dir.filePath(name + QStringLiteral(".aff")));
            const QFileInfo words(dir.filePath(name + QStringLiteral(".dic")));
            // Both files must lie in the same folder; an .aff without its .dic is passed over.
            if (affix.isFile() && affix.isReadable() && words.isFile() && words.isReadable())
                return Dictionary{affix.absoluteFilePath(), words.absoluteFilePath()};
        }
    }
    return std::nullopt;
}

} // namespace spelling
