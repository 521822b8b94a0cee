#pragma once

#include <QLocale>
#include <QStringList>
#include <QStringView>

namespace userfiles {

// Where data the program reads (a dictionary, a thesaurus) is looked for: the folder
// `besideProgram` in the program's own folder, as the Windows program is shipped, then, but
// for Windows, the system's folder `system`.
[[nodiscard]] QStringList dataFolders(QStringView besideProgram, QStringView system);

// The German regions whose data is looked for, in order: the locale's own (de_AT, de_CH)
// where it is German of another land, then de_DE.
[[nodiscard]] QStringList germanRegions(const QLocale& locale);

} // namespace userfiles
