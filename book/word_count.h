#pragma once

#include <QStringView>

namespace book {

// How many words `text` has, as a writer counts them: the words of `book::forEachWord`
// ("Baum-Haus", "geht's" and "1.234" are one each), none inside a tag.
[[nodiscard]] qsizetype wordCount(QStringView text);

// How many characters `text` has as a reader sees them: a pair of surrogates is one.
[[nodiscard]] qsizetype characterCount(QStringView text);

} // namespace book
