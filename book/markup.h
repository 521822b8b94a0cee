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
    // A line read loosely that was no markup at all: `text` is the whole line.
    bool kept = false;
    friend bool operator==(const Line&, const Line&) = default;
};

// One line without its line end; none unless it is exactly what the export writes.
[[nodiscard]] std::optional<Line> parseLine(QStringView line);

// A text of markup lines read line by line: each ended by CR LF, LF, CR or CR CR LF, blank
// lines before the first and after the last ignored.
struct Reading {
    QList<Line> lines;
    // The lines not exactly as the export writes them, and the number (from 1, counted in
    // the text) of the first. Such a line in the markup's shape with a face, colour or
    // alignment outside the vocabulary takes what the editor would report for it: the
    // fallback face, colour or alignment, written in any case; one whose closing tags are cut
    // short or missing keeps the text before them. Any other line keeps its
    // whole text as a paragraph without formats (`kept`), a blank one as an empty
    // paragraph.
    qsizetype looseLines = 0;
    qsizetype firstLoose = 0;
    friend bool operator==(const Reading&, const Reading&) = default;
};
// The text as markup; none when it has no line, or when not most of its lines that are not
// blank are in the markup's shape: then it is no markup at all.
[[nodiscard]] std::optional<Reading> read(QStringView text);

// A whole text of markup lines exactly as the export writes them; none if any line is not.
[[nodiscard]] std::optional<QList<Line>> parse(QStringView text);

} // namespace book::markup
