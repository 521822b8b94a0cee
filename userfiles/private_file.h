#pragma once

#include "userfiles/whole_file.h"

#include <QByteArray>
#include <QString>

// What the editor keeps for the player between runs (drafts, the word list) is the player's
// alone and never left half written.
namespace userfiles {

// Makes the folder at `path` where it is missing, readable by the player alone; the fault
// says why it cannot be made.
[[nodiscard]] WriteFault makeFolder(const QString& path);

// Writes `bytes` to the file at `path` whole (`writeWholeFile`), readable by the player
// alone; the fault says why it could not be written.
[[nodiscard]] WriteFault writeWhole(const QString& path, QByteArrayView bytes);

} // namespace userfiles
