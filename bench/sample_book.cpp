#include "bench/sample_book.h"

#include "book/book_export.h"
#include "surface/text_formats.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void fillSampleBook(QTextDocument* document, int paragraphs, int paragraphLength, int longEvery)
{
    static const char16_t* const words[] = {
        u"Vardenholm", u"Weg",   u"grüßt", u"die",      u"Wächter", u"über", u"Brücken", u"&",
        u"\"Zitat\"",  u"<Tor>", u"weiß",  u"Schatten", u"öffnet",  u"Buch", u"und",     u"Nacht"};
    QRandomGenerator random(20101216);
    document->clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0)
            cursor.insertBlock();
        QTextBlockFormat block;
        block.setAlignment(textformat::qtAlignment(book::TAlignment(random.bounded(3))));
        cursor.setBlockFormat(block);
        // The last paragraph is an ordinary one in every book, so work done there compares
        // books by their length alone.
        const bool last = i == paragraphs - 1;
        const int length = last                                              ? 100
                           : longEvery > 0 && i % longEvery == longEvery / 2 ? 5000
                                                                             : paragraphLength;
        QString text;
        while (text.size() < length) {
            text += QStringView(words[random.bounded(int(std::size(words)))]);
            text += QLatin1Char(' ');
        }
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
        if (block == last && text.isEmpty())
            break;
        if (text.isEmpty()) {
            markup += book::markup::emptyParagraph;
        } else {
            const QTextCharFormat first = block.begin().fragment().charFormat();
            markup += book::markup::line(text, textformat::faceOf(first, defaultFont),
                                         textformat::alignmentOf(block.blockFormat().alignment()),
                                         textformat::colourOf(first));
        }
        markup += book::markup::lineEnd;
    }
    return markup;
}
