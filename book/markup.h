#pragma once

#include "book/vocabulary.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The book markup: one line per paragraph, each followed by CR LF. A paragraph without
// characters is "<BR>"; any other is its text wrapped in a DIV carrying the alignment and a
// FONT carrying colour and face, in that order, upper case, every value quoted.
namespace book::markup {

inline constexpr QStringView emptyParagraph = u"<BR>";
inline constexpr QStringView lineEnd = u"\r\n";
inline constexpr QStringView openDiv = u"<DIV ALIGN=\"";
inline constexpr QStringView openFont = u"\"><FONT COLOR=\"";
inline constexpr QStringView faceAttribute = u"\" FACE=\"";
inline constexpr QStringView openText = u"\">";
inline constexpr QStringView closeLine = u"</FONT></DIV><BR>";

// The line for a paragraph with text, from what the surface reports at its start.
[[nodiscard]] QString line(QStringView text, QStringView faceName, TAlignment alignment,
                           TColor colour);

// A markup line read back.
struct Line {
    bool empty = true; // "<BR>"; the fields below are then unset
    TAlignment alignment = initialAlignment;
    // The palette colour of the colour token; none for the fallback colour's token, which
    // is what text whose colour was never set exports as.
    std::optional<TColor> colour;
    Face face = initialFace;
    QString text;
    friend bool operator==(const Line&, const Line&) = default;
};

// One line without its line end; none unless it is exactly what the export writes.
[[nodiscard]] std::optional<Line> parseLine(QStringView line);

// A whole text of markup lines, each ended by CR LF, LF, CR or CR CR LF, blank lines before the
// first and after the last ignored; none if any line is not markup, or if there is no line at all.
[[nodiscard]] std::optional<QList<Line>> parse(QStringView text);

} // namespace book::markup
