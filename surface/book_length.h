#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTextBlock>

#include <memory>

class QTextDocument;

// How long a book may grow. Qt's text layout never finishes once a document's laid-out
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
    // The editor never lays the book out narrower than this, however narrow its window.
    static constexpr int minLayoutWidth = 400;
    // Well below the height at which Qt's layout stops finishing.
    static constexpr qreal maxHeight = 6'000'000;

    // Watches `document`, the book, whose text is set in `faces`.
    BookLength(QTextDocument* document, const QList<QFont>& faces);

    // Whether replacing `removedCharacters` of the book with `paragraphs` (joined by
    // paragraph breaks) keeps it within both limits.
    [[nodiscard]] bool fits(const QStringList& paragraphs, qsizetype removedCharacters) const;

    // The German message that says why an insertion was refused.
    [[nodiscard]] static QString refusal();

    // The bound on the book's height in lines, for tests.
    [[nodiscard]] qreal lines() const { return *m_total; }
    [[nodiscard]] qreal maxLines() const;

private:
    // Counts the paragraphs from `block` to `last` anew.
    void measure(QTextBlock block, const QTextBlock& last);
    [[nodiscard]] qreal linesOf(QStringView paragraph) const;
    [[nodiscard]] qreal widthOf(char32_t codePoint) const;

    QTextDocument* m_document;
    QList<QFont> m_faces;
    mutable qreal m_lineHeight = 0;
    mutable QHash<char32_t, qreal> m_widths;
    std::shared_ptr<qreal> m_total = std::make_shared<qreal>(0);
};
