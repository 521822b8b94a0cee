#include "surface/finder.h"

#include <QTextBlock>
#include <QTextDocument>

namespace finder {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// Whether `text` has a match of `needle` at `at`.
bool matchesAt(QStringView text, qsizetype at, const QString& needle, Options options)
{
    if (at < 0 || at + needle.size() > text.size())
        return false;
    const Qt::CaseSensitivity cs = options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (QStringView(text).mid(at, needle.size()).compare(needle, cs) != 0)
        return false;
    if (!options.wholeWords)
        return true;
    const qsizetype end = at + needle.size();
    return (at == 0 || !isWordCharacter(text[at - 1])) &&
           (end == text.size() || !isWordCharacter(text[end]));
}

// The first match in `text` starting at or after `from`; -1 if none.
qsizetype forwardIn(QStringView text, qsizetype from, const QString& needle, Options options)
{
    const Qt::CaseSensitivity cs = options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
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
    const Qt::CaseSensitivity cs = options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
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
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString paragraph = block.text();
        for (qsizetype at = forwardIn(paragraph, 0, text, options); at >= 0;
             at = forwardIn(paragraph, at + text.size(), text, options)) {
            const int from = block.position() + int(at);
            matches.append({from, from + int(text.size()), false});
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
