#pragma once

#include <QString>

namespace userfiles {

// Where the editor keeps what it keeps between runs, under `name`: the drafts, the player's
// word list, the settings. The application's local data folder (not roaming: a draft
// belongs to the computer it was written on), made readable by the player alone; one that
// cannot be made never stops the editor, whose writers then say so.
[[nodiscard]] QString userDataPath(QStringView name);

// What is kept there, by name.
inline constexpr QStringView draftsFolder = u"drafts";
inline constexpr QStringView wordListFile = u"woerterbuch.txt";
inline constexpr QStringView settingsFile = u"settings.ini";
// A book's old bytes while a save writes it in place.
inline constexpr QStringView savingFolder = u"saving";
// Held by the running editor while it lives: a later start that finds it held hands its
// books over.
inline constexpr QStringView editorLock = u"editor.lock";

} // namespace userfiles
