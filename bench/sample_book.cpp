/*
 * Builds the benchmarks' inputs from built-in word lists: a formatted book in a QTextDocument,
 * that document's markup, and clipboard data as plain text or HTML. directMarkup reads a
 * document's formats back without an EditingSurface. paragraphOf supplies the text of the
 * clipboard objects, which have no parent, so the caller owns them.
 */
#include "bench/sample_book.h"

#include "book/book_export.h"
#include "surface/text_formats.h"

#include <QMimeData>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace bench {

void fillSampleBook(QTextDocument* document, int paragraphs, int paragraphLength, int longEvery)
{
    static const char16_t* const words[] = {
        u"Vardenholm", u"Weg",   u"grüßt", u"die",      u"Wächter", u"über", u"Brücken", u"&",
        u"\"Zitat\"",  u"<Tor>", u"weiß",  u"Schatten", u"öffnet",  u"Buch", u"und",     u"Nacht"};
    // With a fixed seed every draw is part of the book: adding, dropping or reordering one changes
    // what is drawn after it.
    QRandomGenerator random(20101216);
    document->clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (int i = 0; i < paragraphs; ++i) {
        // A cleared document still has one block, which becomes paragraph 0.
        if (i > 0)
            cursor.insertBlock();
        QTextBlockFormat block;
        block.setAlignment(textformat::qtAlignment(book::TAlignment(random.bounded(3))));
        cursor.setBlockFormat(block);
        // The last paragraph is an ordinary one in every book, so work done there compares
        // books by their length alone.
        const bool last = i == paragraphs - 1;
        // With longEvery 400 the long ones are 200, 600, 1000 and so on; at 0 the first test skips
        // the remainder, which would divide by zero.
        const int length = last                                              ? 100
                           : longEvery > 0 && i % longEvery == longEvery / 2 ? 5000
                                                                             : paragraphLength;
        QString text;
        while (text.size() < length) {
            text += QStringView(words[random.bounded(int(std::size(words)))]);
            text += QLatin1Char(' ');
        }
        // Emptied only after its words are drawn, at 36, 73, 110 and so on.
        if (i % 37 == 36 && !last)
            text.clear(); // an empty paragraph now and then
        // Two runs, so a paragraph's first character decides its face and colour.
        const qsizetype split = text.size() / 3;
        for (const QString& run : {text.left(split), text.mid(split)}) {
            QTextCharFormat format;
            format.setFontFamilies(
                {book::faces[random.bounded(int(book::faces.size()))].name.toString()});
            if (random.bounded(4) != 0)
                format.setForeground(textformat::qtColour(
                    book::palette[random.bounded(int(book::palette.size()))].value));
            cursor.insertText(run, format);
        }
    }
    cursor.endEditBlock();
}

QString directMarkup(const QTextDocument* document)
{
    QString markup;
    const QFont defaultFont = document->defaultFont();
    QTextBlock block = document->begin();
    const QTextBlock last = document->lastBlock();
    for (; block.isValid(); block = block.next()) {
        const QString text = block.text();
        // An empty last block gets no line because EditingSurface::lineCount leaves it out too; an
        // empty document thus gives an empty string.
        if (block == last && text.isEmpty())
            break;
        if (text.isEmpty()) {
            markup += book::markup::emptyParagraph;
        } else {
            // The first fragment speaks for the whole line, as the export reads formats only at a
            // paragraph's start.
            const QTextCharFormat first = block.begin().fragment().charFormat();
            markup += book::markup::line(text, textformat::faceOf(first, defaultFont),
                                         textformat::alignmentOf(block.blockFormat().alignment()),
                                         textformat::colourOf(first));
        }
        markup += book::markup::lineEnd;
    }
    return markup;
}

QString paragraphOf(int length)
{
    QString text;
    text.reserve(length);
    static const QString words =
        QStringLiteral("Das Buch der Wege, Kapitel Eins: Grüße aus dem Drachenhort. ");
    // The size so far doubles as the index into the words, so they repeat and the text stops at
    // exactly `length`, even mid-word.
    while (text.size() < length)
        text += words.at(text.size() % words.size());
    return text;
}

QString proseOf(qsizetype size, int seed)
{
    static const QStringList words =
        QStringLiteral(
            "Der Drache schläft seit hundert Jahren im Hort unter dem Berg, und niemand wagt sich "
            "über die Brücke, die zu seinem Tor führt. Nur die Wächterin geht jeden Morgen hinauf")
            .split(u' ');
    QString text;
    text.reserve(size + 300);
    for (qsizetype i = 0, line = 0; text.size() < size; ++i) {
        // With seed 3, i = 4 turns "hundert" into "hundertdu"; seeds 0 to 25 each give a different
        // first letter.
        if (i % 5 == 4)
            text += words[i % words.size()] + QChar(char16_t(u'a' + seed % 26)) +
                    QChar(char16_t(u'q' + i % 7));
        else
            text += words[i % words.size()];
        // The break follows the first word that takes a line past 240: at size 243 with `line` 0
        // it lands at 243, and `line` becomes 244.
        text += text.size() - line > 240 ? (line = text.size() + 1, u'\n') : u' ';
    }
    return text;
}

QMimeData* plainKiB()
{
    auto* data = new QMimeData;
    data->setText(paragraphOf(1024));
    return data;
}

QMimeData* plain25MB()
{
    auto* data = new QMimeData;
    data->setText(paragraphOf(25'000'000));
    return data;
}

QMimeData* html30MB()
{
    auto* data = new QMimeData;
    const QString text = paragraphOf(3'000'000);
    QString html;
    html.reserve(30'000'000);
    // 300 divides the text's length, so each slice is full. A piece is 410 characters with its
    // tags, so the HTML goes through the text about seven times.
    for (qsizetype at = 0; html.size() < 30'000'000; at = (at + 300) % text.size())
        html += QStringLiteral("<p style=\"margin: 0px; color: rgb(0, 0, 0); font-family: "
                               "sans-serif;\"><span class=\"token keyword\">") +
                text.mid(at, 300) + QStringLiteral("</span></p>\n");
    data->setHtml(html);
    data->setText(text);
    return data;
}

} // namespace bench
