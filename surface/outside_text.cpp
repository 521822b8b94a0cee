/*
 * Tries the readings of pasted content from the most specific to the plainest and returns the
 * first that holds.
 */
#include "surface/outside_text.h"

#include "surface/html_paste.h"

#include <QMimeData>

#include <algorithm>

PastedText pastedFromMimeData(const QMimeData& source, const QString& text, bool richText,
                              LooseLines* loose)
{
    if (source.hasText()) {
        // pastedFromMarkup refuses loosely written lines when given no counter, so a local one
        // stands in and the result is the same for either caller.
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
