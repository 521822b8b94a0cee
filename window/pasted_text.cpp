#include "pasted_text.h"

#include "markup.h"
#include "plain_text.h"
#include "text_formats.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace {

// Parses HTML without ever fetching what it refers to: a pasted page must not make the
// editor read files or style sheets.
class InertDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

std::optional<QString> bookFace(const QTextCharFormat& format)
{
    QString name;
    if (format.hasProperty(QTextFormat::FontFamilies))
        name = format.fontFamilies().toStringList().value(0);
    else if (format.hasProperty(QTextFormat::FontFamily))
        name = format.stringProperty(QTextFormat::FontFamily);
    for (const book::FaceEntry& f : book::faces) {
        if (name == f.name)
            return name;
    }
    return std::nullopt;
}

std::optional<book::TColor> bookColour(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return std::nullopt;
    const book::TColor colour = textformat::colourOf(format);
    if (!book::paletteIndex(colour))
        return std::nullopt;
    return colour;
}

std::optional<int> bookAlignment(const QTextBlockFormat& format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return std::nullopt;
    const int alignment = textformat::alignmentOf(format.alignment());
    if (alignment != book::taLeftJustify && alignment != book::taCenter &&
        alignment != book::taRightJustify)
        return std::nullopt;
    return alignment;
}

QTextFrame* frameOf(const QTextBlock& block)
{
    return QTextCursor(block).currentFrame();
}

} // namespace

PastedText pastedFromPlainText(QStringView text)
{
    PastedText pasted;
    for (const QString& paragraph : book::bookParagraphs(text)) {
        PastedParagraph p;
        if (!paragraph.isEmpty())
            p.runs << PastedRun{paragraph, std::nullopt, std::nullopt};
        pasted << p;
    }
    return pasted;
}

std::optional<PastedText> pastedFromMarkup(QStringView text)
{
    const auto lines = book::markup::parse(text);
    if (!lines)
        return std::nullopt;
    PastedText pasted;
    for (const book::markup::Line& line : *lines) {
        PastedParagraph p;
        if (!line.empty) {
            // The text must not smuggle in what typing could not.
            const QString clean = book::bookParagraphs(line.text).join(QString());
            const book::TColor colour =
                line.paletteRow ? book::palette[*line.paletteRow].value : book::clWindowText;
            p.runs << PastedRun{clean, book::faceName(line.face).toString(), colour};
            p.alignment = line.alignment;
        }
        pasted << p;
    }
    // A markup line ended by its line end is a whole paragraph, break included: what follows
    // the pasted lines starts a paragraph of its own, as it does after pasted plain text.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    const QStringView after = text.mid(end);
    if (after.contains(u'\n') || after.contains(u'\r'))
        pasted << PastedParagraph{};
    return pasted;
}

PastedText pastedFromHtml(const QString& html)
{
    // Qt reads only what stands between the fragment markers and then loses the first
    // paragraph's alignment; the markers enclose all the text anyway.
    QString whole = html;
    whole.remove(QLatin1String("<!--StartFragment-->")).remove(QLatin1String("<!--EndFragment-->"));
    InertDocument document;
    document.setHtml(whole);
    PastedText pasted;
    // Blocks come in document order, those of table cells and list items included.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextFrame* frame = frameOf(block);
        // A table always stands between two paragraphs of its own; they hold nothing.
        const auto inOtherFrame = [frame](const QTextBlock& b) {
            return b.isValid() && frameOf(b) != frame;
        };
        if (block.length() <= 1 && (inOtherFrame(block.previous()) || inOtherFrame(block.next())))
            continue;
        PastedParagraph paragraph;
        // A cell's alignment lays out the table, not a paragraph of the book.
        if (frame == document.rootFrame())
            paragraph.alignment = bookAlignment(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QStringList pieces = book::bookParagraphs(fragment.text());
            const auto face = bookFace(fragment.charFormat());
            const auto colour = bookColour(fragment.charFormat());
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0) {
                    pasted << paragraph;
                    paragraph.runs.clear();
                }
                if (!pieces[i].isEmpty())
                    paragraph.runs << PastedRun{pieces[i], face, colour};
            }
        }
        pasted << paragraph;
    }
    return pasted;
}

PastedText pastedFromMimeData(const QMimeData& source, bool richText)
{
    if (source.hasText()) {
        if (auto markup = pastedFromMarkup(source.text()))
            return *markup;
    }
    if (richText && source.hasHtml()) {
        PastedText pasted = pastedFromHtml(source.html());
        const bool noText = std::all_of(pasted.cbegin(), pasted.cend(),
                                        [](const PastedParagraph& p) { return p.runs.isEmpty(); });
        // HTML that Qt cannot read can come out empty; its plain text loses nothing.
        if (!noText || !source.hasText())
            return pasted;
    }
    return pastedFromPlainText(source.text());
}

void insertPasted(QTextCursor& cursor, const PastedText& text)
{
    const QTextDocument* document = cursor.document();
    cursor.beginEditBlock();
    cursor.removeSelectedText();

    // What text typed here would look like.
    const QTextCharFormat here = cursor.charFormat();
    const QString hereFace = textformat::faceOf(here, document->defaultFont());
    const QTextBlockFormat hereBlock = cursor.blockFormat();
    const auto format = [&](const PastedRun& run) {
        QTextCharFormat f;
        f.setFontFamilies(QStringList{run.face.value_or(hereFace)});
        if (run.colour) {
            if (*run.colour != book::clWindowText)
                f.setForeground(textformat::qtColour(*run.colour));
        } else if (here.hasProperty(QTextFormat::ForegroundBrush)) {
            f.setForeground(here.foreground());
        }
        return f;
    };
    const auto blockFormat = [&](const PastedParagraph& p) {
        QTextBlockFormat f;
        if (p.alignment)
            f.setAlignment(textformat::qtAlignment(*p.alignment));
        else if (hereBlock.hasProperty(QTextFormat::BlockAlignment))
            f.setAlignment(hereBlock.alignment());
        return f;
    };

    const bool intoEmptyParagraph = cursor.block().length() <= 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const PastedParagraph& p = text[i];
        const QTextCharFormat first = format(p.runs.isEmpty() ? PastedRun{} : p.runs.first());
        if (i > 0)
            cursor.insertBlock(blockFormat(p), first);
        else if (intoEmptyParagraph && p.alignment)
            cursor.mergeBlockFormat(blockFormat(p));
        for (const PastedRun& run : p.runs)
            cursor.insertText(run.text, format(run));
    }
    cursor.endEditBlock();
}
