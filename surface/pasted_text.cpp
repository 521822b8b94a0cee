#include "surface/pasted_text.h"

#include "book/markup.h"
#include "book/plain_text.h"
#include "surface/html_paste.h"

#include <QMimeData>

#include <algorithm>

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

std::optional<PastedText> pastedFromMarkup(QStringView text, LooseLines* loose)
{
    const auto reading = book::markup::read(text);
    if (!reading || (!loose && reading->looseLines > 0))
        return std::nullopt;
    if (loose)
        *loose = {reading->looseLines, reading->firstLoose};
    PastedText pasted;
    for (const book::markup::Line& line : reading->lines) {
        PastedParagraph p;
        if (line.kept) {
            p.runs << PastedRun{book::bookParagraphs(line.text).join(QString()), std::nullopt,
                                std::nullopt};
        } else if (!line.empty) {
            // The text must not smuggle in what typing could not.
            const QString clean = book::bookParagraphs(line.text).join(QString());
            p.runs << PastedRun{clean, line.face, line.colour.value_or(book::clWindowText)};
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

void readAsWholeBook(PastedText& lines)
{
    if (!lines.isEmpty() && lines.constLast().runs.isEmpty())
        lines << PastedParagraph{};
}

PastedText pastedFromMimeData(const QMimeData& source, const QString& text, bool richText,
                              LooseLines* loose)
{
    if (source.hasText()) {
        LooseLines own;
        if (auto markup = pastedFromMarkup(text, loose ? loose : &own))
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
    return pastedFromPlainText(text);
}

QStringList paragraphTexts(const PastedText& text)
{
    QStringList paragraphs;
    for (const PastedParagraph& p : text) {
        QString line;
        for (const PastedRun& run : p.runs)
            line += run.text;
        paragraphs << line;
    }
    return paragraphs;
}
