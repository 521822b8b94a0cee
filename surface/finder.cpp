#include "surface/finder.h"

#include "book/word_characters.h"

#include <QStringMatcher>
#include <QTextBlock>
#include <QTextDocument>

namespace finder {

namespace {

Qt::CaseSensitivity sensitivity(Options options)
{
    return options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Whether `text` has a match of `needle` at `at`.
bool matchesAt(QStringView text, qsizetype at, const QString& needle, Options options)
{
    if (at < 0 || at + needle.size() > text.size())
        return false;
    if (QStringView(text).mid(at, needle.size()).compare(needle, sensitivity(options)) != 0)
        return false;
    if (!options.wholeWords)
        return true;
    const qsizetype end = at + needle.size();
    return (at == 0 || !book::isWordCharacter(text[at - 1])) &&
           (end == text.size() || !book::isWordCharacter(text[end]));
}

// The first match in `text` starting at or after `from`; -1 if none.
qsizetype forwardIn(QStringView text, qsizetype from, const QString& needle, Options options)
{
    const Qt::CaseSensitivity cs = sensitivity(options);
    for (qsizetype at = text.indexOf(needle, from, cs); at >= 0;
         at = text.indexOf(needle, at + 1, cs)) {
        if (matchesAt(text, at, needle, options))
            return at;
    }
    return -1;
}

// The last match in `text` ending at or before `to`; -1 if none.
qsizetype backwardIn(QStringView text, qsizetype to, const QString& needle, Options options)
{
    const Qt::CaseSensitivity cs = sensitivity(options);
    const qsizetype last = to - needle.size();
    if (last < 0)
        return -1;
    for (qsizetype at = text.lastIndexOf(needle, last, cs); at >= 0;
         at = at > 0 ? text.lastIndexOf(needle, at - 1, cs) : -1) {
        if (matchesAt(text, at, needle, options))
            return at;
    }
    return -1;
}

// `text` with its letters folded to one case, character for character, so that a position in
// it is one in `text`.
QString folded(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *out++ = u < 0x80 ? QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u) : c.toCaseFolded();
    }
    return result;
}

} // namespace

std::optional<Match> find(const QTextDocument& document, const QString& text, int position,
                          Options options, bool backward)
{
    if (text.isEmpty())
        return std::nullopt;
    const QTextBlock start = document.findBlock(position);
    const auto found = [](const QTextBlock& block, qsizetype at, qsizetype size, bool wrapped) {
        const int from = block.position() + int(at);
        return Match{from, from + int(size), wrapped};
    };
    // The caret's paragraph from the caret on, the paragraphs beyond it, round the book, and
    // the caret's paragraph up to the caret.
    const qsizetype offset = position - start.position();
    const QString own = start.text();
    if (const qsizetype at = backward ? backwardIn(own, offset, text, options)
                                      : forwardIn(own, offset, text, options);
        at >= 0)
        return found(start, at, text.size(), false);
    bool wrapped = false;
    const auto step = [&](const QTextBlock& block) {
        QTextBlock next = backward ? block.previous() : block.next();
        if (!next.isValid()) {
            wrapped = true;
            next = backward ? document.lastBlock() : document.begin();
        }
        return next;
    };
    for (QTextBlock block = step(start); block != start; block = step(block)) {
        const QString paragraph = block.text();
        if (const qsizetype at = backward ? backwardIn(paragraph, paragraph.size(), text, options)
                                          : forwardIn(paragraph, 0, text, options);
            at >= 0)
            return found(block, at, text.size(), wrapped);
    }
    if (const qsizetype at = backward ? backwardIn(own, own.size(), text, options)
                                      : forwardIn(own, 0, text, options);
        at >= 0 && (backward ? at + text.size() > offset : at < offset))
        return found(start, at, text.size(), true);
    return std::nullopt;
}

QList<Match> findAll(const QTextDocument& document, const QString& text, Options options)
{
    QList<Match> matches;
    if (text.isEmpty())
        return matches;
    // The whole book in one piece, its paragraphs parted by a character no search text holds:
    // one search over it, where a position is the document's own. Without regard to case,
    // in a copy of it and of the text folded to one case.
    const QString book = document.toRawText();
    const QString searched = options.caseSensitive ? book : folded(book);
    const QStringMatcher matcher(options.caseSensitive ? text : folded(text), Qt::CaseSensitive);
    for (qsizetype at = matcher.indexIn(searched, 0); at >= 0;) {
        if (matchesAt(book, at, text, options)) {
            matches.append({int(at), int(at + text.size()), false});
            at = matcher.indexIn(searched, at + text.size());
        } else {
            at = matcher.indexIn(searched, at + 1);
        }
    }
    return matches;
}

bool isMatch(const QTextDocument& document, const QString& text, int from, int to, Options options)
{
    const QTextBlock block = document.findBlock(from);
    if (text.isEmpty() || to - from != text.size() || !block.contains(to - 1))
        return false;
    return matchesAt(block.text(), from - block.position(), text, options);
}

} // namespace finder
