#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QTextBlock;
class QTextDocument;

// The book's markup line by line, as the export writes it, kept in step with the document
// for what takes the whole book while the player writes: a save and a draft. Each
// paragraph's line is kept until the paragraph changes, so that taking the whole book costs
// a walk over its paragraphs and the making of the lines that changed, never the whole
// book's markup anew, and a keystroke costs nothing but forgetting one line.
class MarkupLines : public QObject {
    Q_OBJECT
public:
    explicit MarkupLines(QTextDocument* document);

    // The lines that the saves and the drafts of `document` share, made when first asked
    // for: an editor that never takes its whole book pays nothing for them.
    [[nodiscard]] static MarkupLines& of(QTextDocument* document);

    // The markup lines of every paragraph, without their line ends; empty for an empty book.
    [[nodiscard]] QStringList lines();

private:
    struct Formats;
    [[nodiscard]] QString lineOf(const QTextBlock& block, Formats& formats) const;

    QTextDocument* m_document;
    struct Kept {
        int revision = -1;
        int length = 0;
        QString line;
    };
    // One for each paragraph, by its number: a change replaces those of the paragraphs it
    // touched with empty ones, and the numbers after them move with it.
    QList<Kept> m_kept;
};
