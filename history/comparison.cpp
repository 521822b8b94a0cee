/*
 * Compares two versions of a book and lists its paragraphs as same, changed, inserted or deleted.
 * Markup is first read into lines, whose texts are matched as whole paragraphs. Paragraphs
 * rewritten between two matches are paired and compared again by words, through the same diff
 * helper. Formats play no part in the matching and are compared only once two paragraphs are
 * paired.
 */
#include "history/comparison.h"

#include "book/word_characters.h"

#include <dtl/dtl.hpp>

#include <vector>

namespace history {

namespace {

using book::markup::Line;

// The words of `text` and every character between them, each a piece on its own: a compare
// of these says which words went and came.
std::vector<QString> tokensOf(const QString& text)
{
    std::vector<QString> tokens;
    // Everything before `done` is already in a token, so the tokens joined in order give `text`
    // again.
    qsizetype done = 0;
    // A character of its own, a pair of surrogates whole.
    auto charactersUpTo = [&](qsizetype end) {
        while (done < end) {
            // The test against `end` keeps a lone high surrogate from taking in the first
            // character of the next word.
            const qsizetype length = text.at(done).isHighSurrogate() && done + 1 < end ? 2 : 1;
            tokens.push_back(text.mid(done, length));
            done += length;
        }
    };
    // "Ja, gut" becomes "Ja", ",", " " and "gut".
    book::forEachWord(text, [&](book::WordRun run) {
        charactersUpTo(run.start);
        tokens.push_back(text.mid(run.start, run.length));
        done = run.end();
    });
    charactersUpTo(text.size());
    return tokens;
}

// Neighbours of one kind are joined, so a run of equal tokens ends as a single piece.
void append(QList<Piece>& pieces, Piece::Kind kind, const QString& text)
{
    if (!pieces.isEmpty() && pieces.last().kind == kind)
        pieces.last().text += text;
    else
        pieces.append({kind, text});
}

template <typename Sequence> auto editsOf(const Sequence& a, const Sequence& b)
{
    dtl::Diff<typename Sequence::value_type, Sequence> diff(a, b);
    // Has to be set before compose(), which does the work.
    diff.onHuge();
    diff.compose();
    // Returned by value, so the edits outlive `diff` and the temporary token lists that
    // wordsCompared passes in.
    return diff.getSes().getSequence();
}

QList<Piece> wordsCompared(const QString& older, const QString& newer)
{
    QList<Piece> pieces;
    // From "ein Haus" to "ein Hund", "ein " stays Same, "Haus" is Deleted and "Hund" Inserted.
    for (const auto& [token, info] : editsOf(tokensOf(older), tokensOf(newer))) {
        const Piece::Kind kind = info.type == dtl::SES_ADD      ? Piece::Kind::Inserted
                                 : info.type == dtl::SES_DELETE ? Piece::Kind::Deleted
                                                                : Piece::Kind::Same;
        append(pieces, kind, token);
    }
    return pieces;
}

book::TColor colourOf(const Line& line)
{
    // A line without a colour equals one that names the fallback colour, so writing it out is no
    // change.
    return line.colour.value_or(book::fallbackColour);
}

// The formats of a paragraph that is there in both; an empty one has none to compare.
void compareFormats(const Line& older, const Line& newer, ComparedParagraph& paragraph)
{
    if (older.empty || newer.empty)
        return;
    // Each pair is set only where the two differ; compare() takes a set pair as the sign of a
    // change.
    if (older.face != newer.face)
        paragraph.face = {older.face, newer.face};
    if (colourOf(older) != colourOf(newer))
        paragraph.colour = {colourOf(older), colourOf(newer)};
    if (older.alignment != newer.alignment)
        paragraph.alignment = {older.alignment, newer.alignment};
}

ComparedParagraph whole(ComparedParagraph::Kind kind, const Line& line)
{
    const Piece::Kind piece = kind == ComparedParagraph::Kind::Inserted  ? Piece::Kind::Inserted
                              : kind == ComparedParagraph::Kind::Deleted ? Piece::Kind::Deleted
                                                                         : Piece::Kind::Same;
    return {kind, {{piece, line.text}}, {}, {}, {}};
}

} // namespace

QList<Line> paragraphsOf(QStringView markup)
{
    const std::optional<book::markup::Reading> reading = book::markup::read(markup);
    // Markup that cannot be read gives no paragraphs, the same as an empty book.
    return reading ? reading->lines : QList<Line>{};
}

Comparison compare(const QList<Line>& older, const QList<Line>& newer)
{
    // Paragraphs are matched by their text; a run of deleted ones followed by inserted ones
    // is the same paragraphs rewritten, compared word by word, pair by pair.
    std::vector<QString> a, b;
    // One text for each line, so an index into `a` or `b` is also one into `older` or `newer`.
    for (const Line& line : older)
        a.push_back(line.text);
    for (const Line& line : newer)
        b.push_back(line.text);

    Comparison comparison;
    QList<qsizetype> deleted;
    QList<qsizetype> inserted;
    auto flush = [&] {
        // Three deleted and two inserted give two Changed paragraphs, then one Deleted.
        const qsizetype paired = std::min(deleted.size(), inserted.size());
        for (qsizetype i = 0; i < paired; ++i) {
            const Line& from = older.at(deleted.at(i));
            const Line& to = newer.at(inserted.at(i));
            ComparedParagraph paragraph{
                ComparedParagraph::Kind::Changed, wordsCompared(from.text, to.text), {}, {}, {}};
            compareFormats(from, to, paragraph);
            comparison.paragraphs.append(paragraph);
        }
        for (qsizetype i = paired; i < deleted.size(); ++i)
            comparison.paragraphs.append(
                whole(ComparedParagraph::Kind::Deleted, older.at(deleted.at(i))));
        for (qsizetype i = paired; i < inserted.size(); ++i)
            comparison.paragraphs.append(
                whole(ComparedParagraph::Kind::Inserted, newer.at(inserted.at(i))));
        // Without this the next flush would list the same paragraphs again.
        deleted.clear();
        inserted.clear();
    };

    qsizetype i = 0;
    qsizetype j = 0;
    // `i` counts the older paragraphs passed and `j` the newer; a match moves both.
    for (const auto& [text, info] : editsOf(a, b)) {
        if (info.type == dtl::SES_DELETE) {
            deleted.append(i++);
        } else if (info.type == dtl::SES_ADD) {
            inserted.append(j++);
        } else {
            // The waiting paragraphs stand before this match, so they go out first.
            flush();
            ComparedParagraph paragraph = whole(ComparedParagraph::Kind::Same, newer.at(j));
            compareFormats(older.at(i), newer.at(j), paragraph);
            // Equal text in another face, colour or alignment counts as Changed, though its one
            // piece stays Same.
            if (paragraph.face || paragraph.colour || paragraph.alignment)
                paragraph.kind = ComparedParagraph::Kind::Changed;
            comparison.paragraphs.append(paragraph);
            ++i;
            ++j;
        }
    }
    // Edits after the last match have no later match to flush them.
    flush();
    comparison.changes = std::count_if(comparison.paragraphs.cbegin(), comparison.paragraphs.cend(),
                                       [](const ComparedParagraph& p) { return p.changed(); });
    return comparison;
}

} // namespace history
