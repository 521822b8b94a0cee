#include "window/book_numbers.h"

#include "bars/refusals.h"
#include "book/markup.h"
#include "book/word_count.h"
#include "surface/markup_lines.h"
#include "window/status_text.h"

#include <QMessageBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace bookwindow {

namespace {

// How long the player pauses before the count is taken again.
constexpr int pauseMilliseconds = 700;

qsizetype wordsOf(const QTextDocument* document)
{
    // One piece of the whole text: its paragraph separators are no word characters.
    return book::wordCount(document->toRawText());
}

} // namespace

QString wordsText(qsizetype words)
{
    return words == 1 ? QStringLiteral("1 Wort")
                      : QStringLiteral("%1 Wörter").arg(groupedNumber(words));
}

StatusText* makeWordsPanel(QTextDocument* document, QStatusBar* bar)
{
    auto* panel = new StatusText(wordsText(wordsOf(document)), bar);
    panel->setObjectName(QStringLiteral("WordsPanel"));
    // As wide as the longest count a book can have, once: a new count lays nothing out anew.
    panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(wordsText(9'999'999)) +
                         panel->fontMetrics().averageCharWidth() * 2);
    auto* pause = new QTimer(panel);
    pause->setSingleShot(true);
    pause->setInterval(pauseMilliseconds);
    QObject::connect(document, &QTextDocument::contentsChanged, pause, qOverload<>(&QTimer::start));
    QObject::connect(pause, &QTimer::timeout, panel,
                     [panel, document] { panel->setText(wordsText(wordsOf(document))); });
    bar->addPermanentWidget(panel);
    return panel;
}

QString statisticsText(QTextDocument* document)
{
    const QString text = document->toRawText();
    qsizetype spaces = 0;
    for (const QChar c : text)
        spaces += c.isSpace() ? 1 : 0;
    qsizetype paragraphs = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        paragraphs += block.length() > 1 ? 1 : 0;
    // The paragraph separators between the blocks are no characters of the book.
    const qsizetype separators = document->blockCount() - 1;
    const qsizetype characters = book::characterCount(text) - separators;
    qsizetype markup = 0;
    for (const QString& line : MarkupLines::of(document).lines())
        markup += book::characterCount(line) + book::markup::lineEnd.size();
    return QStringLiteral("Wörter: %1\nZeichen (mit Leerzeichen): %2\nZeichen (ohne "
                          "Leerzeichen): %3\nAbsätze: %4\nExportierter Quelltext: %5 Zeichen")
        .arg(groupedNumber(book::wordCount(text)), groupedNumber(characters),
             groupedNumber(characters - (spaces - separators)), groupedNumber(paragraphs),
             groupedNumber(markup));
}

void showStatistics(QWidget* window, QTextDocument* document)
{
    QMessageBox::information(window, QStringLiteral("Statistik"), statisticsText(document));
}

} // namespace bookwindow
