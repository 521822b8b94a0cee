#include "book/pasted_text.h"

#include "book/markup.h"
#include "book/plain_text.h"
#include "book/text_lines.h"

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

WholeBook readWholeBook(QStringView text, LooseLines* loose)
{
    const QStringView lines = book::withoutLastLineEnd(text);
    auto markup = pastedFromMarkup(lines, loose);
    if (!markup) {
        // Each line a paragraph, and within it whatever else breaks one in outside text.
        PastedText plain;
        for (const QStringView line : book::textLines(text))
            plain += pastedFromPlainText(line);
        if (plain.isEmpty())
            plain << PastedParagraph{};
        return {plain, false};
    }
    if (!markup->isEmpty() && markup->constLast().runs.isEmpty())
        *markup << PastedParagraph{};
    return {std::move(*markup), true};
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
