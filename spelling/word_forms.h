#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// How German writes a word the dictionary knows in another form: the rules the checker asks
// the dictionary by. Each takes the dictionary as `knows`, whether it has a word exactly as
// written, so the rules hold whatever answers it.
namespace spelling {

using Knows = std::function<bool(const QString& word)>;

// `word` as the dictionary is asked for it: composed, without invisible joiners, a
// typographic apostrophe as a plain one.
[[nodiscard]] QString lookupForm(QStringView word);

// Whether `word`, as looked up, is plain letters the dictionary may know as they stand.
[[nodiscard]] bool isPlainLetters(QStringView word);

// Whether `word`, in its look-up form, is correct in any of the forms German writes:
// as it stands, an elision, a suspended stem, in capitals.
[[nodiscard]] bool acceptsWritten(const QString& word, const Knows& knows);
// An elision: each part a word or a letter left of one ("für'n", "geht's"), but for "'s"
// after a noun or a preposition ("Auto's", "auf's"), which is no German.
[[nodiscard]] bool acceptsElision(const QString& word, const Knows& knows);
// Capitals, as the same word typed normally: "STRAẞE" as "STRASSE", "E-MAIL" as "E-Mail".
[[nodiscard]] bool acceptsCapitals(const QString& word, const Knows& knows);

} // namespace spelling
