#pragma once

#include <QString>
#include <QStringList>

namespace bookwindow {

// Where the editor keeps what it keeps between runs, under `name`: the drafts, the player's
// word list, the settings. The application's local data folder (not roaming: a draft
// belongs to the computer it was written on), made readable by the player alone; one that
// cannot be made never stops the editor, whose writers then say so.
[[nodiscard]] QString userDataPath(QStringView name);

// The game's own names, which the spelling knows from the start.
[[nodiscard]] QStringList gameWords();

} // namespace bookwindow
