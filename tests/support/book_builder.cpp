/*
 * Builds the book in two passes: the text goes in first through one replaceSel, then each
 * paragraph's alignment and runs are set on stretches found again by counting positions. What the
 * spec leaves at its default is not set at all.
 */
#include "support/book_builder.h"

#include <QStringList>

void buildBook(book::EditingSurface& surface, const BookSpec& book)
{
    QStringList texts;
    for (const ParagraphSpec& p : book) {
        QString text;
        for (const Run& r : p.runs)
            text += r.text;
        texts << text;
    }
    surface.setSelStart(0);
    surface.replaceSel(texts.join(QLatin1String("\r\n")));

    int position = 0;
    for (qsizetype i = 0; i < book.size(); ++i) {
        const ParagraphSpec& p = book[i];
        if (p.alignment != book::initialAlignment) {
            surface.setSelStart(position);
            surface.setParaAlignment(p.alignment);
        }
        int runStart = position;
        for (const Run& r : p.runs) {
            surface.setSelStart(runStart);
            surface.setSelLength(int(r.text.size()));
            if (!r.face.isEmpty())
                surface.setSelFaceName(r.face);
            if (r.colour)
                surface.setSelColor(*r.colour);
            runStart += int(r.text.size());
        }
        // A break counts as two positions, like the "\r\n" that joined the texts: after "ab" the
        // next paragraph starts at 2 + 2 = 4.
        position += int(texts[i].size()) + 2;
    }
    surface.setSelStart(0);
}

ParagraphSpec para(const QString& text, const QString& face, std::optional<book::TColor> colour,
                   book::TAlignment alignment)
{
    return ParagraphSpec{{Run{text, face, colour}}, alignment};
}

ParagraphSpec emptyPara()
{
    return ParagraphSpec{};
}
