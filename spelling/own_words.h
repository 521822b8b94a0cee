#pragma once

#include "userfiles/whole_file.h"

#include <QString>
#include <QStringList>

// The player's own word list: a plain UTF-8 file, one word a line, shared by every running
// editor. Each change is made to the list as it stands on disk at that moment, so a word
// another editor added meanwhile stays, and written whole (beside the old list, then renamed
// over it).
namespace spelling::ownwords {

// The words in the file at `path`; none when there is no such file.
[[nodiscard]] QStringList read(const QString& path);

// Adds `word` to the list at `path`, or removes it; the fault says why the list could not be
// written.
[[nodiscard]] userfiles::WriteFault change(const QString& path, const QString& word, bool add);

} // namespace spelling::ownwords
