/*
 * Measures a book's markup: words and characters summed over the lines its reader yields, and a
 * SHA-256 of the raw bytes in hex.
 */
#include "history/fassung.h"

#include "book/markup.h"
#include "book/word_count.h"

#include <QCryptographicHash>

namespace history {

Counts countsOf(QStringView markup)
{
    Counts counts;
    const std::optional<book::markup::Reading> reading = book::markup::read(markup);
    // Markup that cannot be read counts as zero of both.
    if (!reading)
        return counts;
    for (const book::markup::Line& line : reading->lines) {
        counts.words += book::wordCount(line.text);
        counts.characters += book::characterCount(line.text);
    }
    return counts;
}

QByteArray digestOf(QByteArrayView markup)
{
    return QCryptographicHash::hash(markup, QCryptographicHash::Sha256).toHex();
}

} // namespace history
