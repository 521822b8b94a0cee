#pragma once

#include <QByteArray>
#include <QString>

// What the editor keeps for the player between runs (drafts, the word list) is the player's
// alone and never left half written.
namespace userfiles {

// Makes the folder at `path` where it is missing, readable by the player alone; false, with
// `failure` in German, when it cannot be made.
bool makeFolder(const QString& path, QString* failure);

// Writes `bytes` to the file at `path` whole, beside the old file, flushed to the disk and
// renamed over it, so that a power cut leaves one or the other; readable by the player
// alone. False, with the system's reason in `reason`, when it cannot be written.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* reason);

} // namespace userfiles
