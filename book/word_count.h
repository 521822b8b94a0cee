#pragma once

#include <QStringView>

namespace book {

// How many words `text` has, as a writer counts them: runs of word characters (the same
// rule as finding whole words and spelling), where a hyphen or an apostrophe between two of
// them joins ("Baum-Haus", "geht's") and so does a full stop or a comma between two digits
// ("1.234", "3,5").
[[nodiscard]] qsizetype wordCount(QStringView text);

// How many characters `text` has as a reader sees them: a pair of surrogates is one.
[[nodiscard]] qsizetype characterCount(QStringView text);

} // namespace book
