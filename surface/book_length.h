#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTextBlock>

#include <array>
#include <memory>

class QTextDocument;

// How long a book and its paragraphs may grow. Qt lays a paragraph out anew on every
// keystroke in it, and the cost grows with its length: past some 16,000 characters a key
// takes longer than a frame. And Qt's text layout never finishes once a document's laid-out
// height passes about 8.39 million pixels, and a hung editor loses the book as surely as a
// crash. So every insertion is weighed first: the characters are counted, and the height
// the book could take at the narrowest layout width the editor allows is bounded from
// above, paragraph by paragraph, with every character as wide as in the widest book face
// and every line as high as the tallest face's with room for taller fallback fonts. Each
// paragraph's bound is kept with its block and counted again only when an edit touches it,
// so weighing a keystroke does not walk the book. Whatever would pass either limit is
// refused whole.
class BookLength : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxCharacters = qsizetype(1) << 20;
    // A key in a paragraph this long still takes less than a frame (bench: "paragraph").
    static constexpr qsizetype maxParagraphCharacters = 16'384;
    // The editor never lays the book out narrower than this, however narrow its window.
    static constexpr int minLayoutWidth = 400;
    // Well below the height at which Qt's layout stops finishing.
    static constexpr qreal maxHeight = 6'000'000;

    // Watches `document`, the book, whose text is set in `faces`.
    BookLength(QTextDocument* document, const QList<QFont>& faces);

    // A change to weigh: `paragraphs` (joined by paragraph breaks) replace `removed`
    // characters; the first joins the `before` characters of its paragraph that stay in
    // front of it, the last the `after` characters that stay behind it.
    struct Change {
        QStringList paragraphs;
        qsizetype removed = 0;
        qsizetype before = 0;
        qsizetype after = 0;
    };
    enum class Verdict { Fits, BookTooLong, ParagraphTooLong };
    [[nodiscard]] Verdict weigh(const Change& change) const;
    // Pieces of paragraphs, each replaced by `added`: the pieces of each block's text.
    struct Replaced {
        QTextBlock block;
        QList<QStringView> pieces;
    };
    // What it finds of each paragraph is kept until the change is made, which then measures
    // them no more.
    [[nodiscard]] Verdict weigh(const QList<Replaced>& replaced, QStringView added) const;

    // Whether a plain text of `characters`, however it is cleaned and broken into
    // paragraphs, is certain not to fit in place of `removed` characters: the cheap answer
    // before anything is done with a text that size.
    [[nodiscard]] bool surelyTooLong(qsizetype characters, qsizetype removed) const;

    // The bound on the book's height in lines, for tests.
    [[nodiscard]] qreal lines() const { return *m_total; }
    [[nodiscard]] qreal maxLines() const;

private:
    // Counts the paragraphs from `block` to `last` anew.
    void measure(QTextBlock block, const QTextBlock& last);
    [[nodiscard]] qreal linesOf(QStringView paragraph) const;
    [[nodiscard]] static qreal linesFor(qreal width);
    [[nodiscard]] qreal widthOf(QStringView paragraph) const;
    [[nodiscard]] qreal widthOf(char32_t codePoint) const;
    [[nodiscard]] qreal measuredWidthOf(char32_t codePoint) const;

    QTextDocument* m_document;
    QList<QFont> m_faces;
    mutable qreal m_lineHeight = 0;
    // Each character's width, measured once: the Latin letters, which a keystroke's
    // paragraph is mostly made of, in a table; anything else looked up.
    mutable std::array<qreal, 0x180> m_latinWidths;
    mutable QHash<char32_t, qreal> m_widths;
    std::shared_ptr<qreal> m_total = std::make_shared<qreal>(0);
    // The paragraphs weighed last for a change of many pieces, by the bound each keeps with
    // its block: the length and the width each will have.
    mutable QHash<const QTextBlockUserData*, std::pair<qsizetype, qreal>> m_weighed;
};
