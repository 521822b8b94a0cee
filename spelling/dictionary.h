#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace spelling {

// A Hunspell dictionary: its affix and word files.
struct Dictionary {
    QString affixFile;
    QString wordFile;
};

// Where dictionaries are looked for: a "dictionaries" folder beside the program (as the
// Windows program is shipped), then, but for Windows, the system's Hunspell folder.
[[nodiscard]] QStringList dictionaryFolders();

// The German dictionary for `locale` in the first of `folders` that has one: the locale's
// own (de_AT, de_CH) where it is there, otherwise de_DE; of each the extended list
// (de_DE_frami) before the plain one.
[[nodiscard]] std::optional<Dictionary> germanDictionary(const QLocale& locale,
                                                         const QStringList& folders);

} // namespace spelling
