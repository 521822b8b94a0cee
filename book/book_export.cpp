#include "book_export.h"

namespace book {

QString markupLine(QStringView text, QStringView faceName, int alignment, TColor colour)
{
    const QStringView align = alignmentToken(alignment);
    const QStringView color = colourToken(colour);
    const QStringView face = faceToken(faceName);

    static constexpr QStringView openDiv = u"<DIV ALIGN=\"";
    static constexpr QStringView openFont = u"\"><FONT COLOR=\"";
    static constexpr QStringView faceAttr = u"\" FACE=\"";
    static constexpr QStringView closeTag = u"\">";
    static constexpr QStringView closeLine = u"</FONT></DIV><BR>";

    QString line;
    line.reserve(openDiv.size() + align.size() + openFont.size() + color.size() + faceAttr.size() +
                 face.size() + closeTag.size() + text.size() + closeLine.size());
    line += openDiv;
    line += align;
    line += openFont;
    line += color;
    line += faceAttr;
    line += face;
    line += closeTag;
    line += text;
    line += closeLine;
    return line;
}

void exportBook(EditingSurface& surface, ExportView& view)
{
    view.clear();
    view.show();
    {
        const WordWrapOff paragraphsAsLines(surface);
        const int paragraphs = surface.lineCount();
        surface.setSelStart(0);
        surface.setSelLength(0);
        for (int i = 0; i < paragraphs; ++i) {
            const QString text = surface.lineText(i);
            if (text.isEmpty()) {
                view.addLine(emptyParagraphLine.toString());
            } else {
                // The empty selection stands on the paragraph's first character.
                const QString face = surface.selFaceName();
                const int alignment = surface.paraAlignment();
                const TColor colour = surface.selColor();
                view.addLine(markupLine(text, face, alignment, colour));
            }
            surface.setSelStart(int(text.size()) + surface.selStart() + 2);
        }
        view.selectAll();
        // With an empty document there is nothing selected, and the clipboard keeps what
        // it held rather than being wiped by an export that produced nothing.
        view.copy();
    }
}

} // namespace book
