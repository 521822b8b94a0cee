#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

// A whole text as lines, the way books, drafts and clipboards hand them on: one rule for
// where a line ends, and one for how the editor writes lines.
namespace book {

// The lines of `text`, each ended by CR LF, LF, CR or CR CR LF (as a bridge from Windows
// may hand CR LF on), in any mix. The last line end ends the last line: no empty line
// follows it. An empty text has no line.
[[nodiscard]] QList<QStringView> textLines(QStringView text);

// `text` without the line end that ends its last line, if it has one.
[[nodiscard]] QStringView withoutLastLineEnd(QStringView text);

// `lines` as one text, each followed by CR LF: a book file, a draft, the export's copy.
[[nodiscard]] QString crLfText(const QStringList& lines);

} // namespace book
