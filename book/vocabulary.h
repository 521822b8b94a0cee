#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// The three paragraph properties of a book and their closed value sets.
// Every table here is the single definition of its values: the commands write them,
// the export and the caret status classify whatever the surface reports with them, and
// reading markup or pasted text back looks them up here.
namespace book {

// A colour as the editing surface reports it: 0x00BBGGRR for a plain colour,
// top byte 0xFF for a system colour.
using TColor = std::uint32_t;

inline constexpr TColor clWindowText = 0xFF000008; // the automatic text colour
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;

enum TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

enum class Face { MagicCards, CenturyGothic, Ostrelan };

struct FaceEntry {
    Face face;
    QStringView name; // what the surface stores and the markup writes
};

inline constexpr std::array faces{
    FaceEntry{Face::MagicCards, u"Magic Cards"},
    FaceEntry{Face::CenturyGothic, u"Century Gothic"},
    FaceEntry{Face::Ostrelan, u"Ostrelan"},
};

struct PaletteEntry {
    QStringView caption; // the colour menu's item text
    TColor value;        // what the editor shows
    QStringView token;   // what the markup writes: fixed, not derived from value
};

// In the order of the colour menu.
inline constexpr std::array palette{
    PaletteEntry{u"Schwarz", clBlack, u"000000"},   PaletteEntry{u"Dunkelgrau", clGray, u"808080"},
    PaletteEntry{u"Hellgrau", clSilver, u"CCCCCC"}, PaletteEntry{u"Weiß", clWhite, u"FFFFFF"},
    PaletteEntry{u"Rot", clRed, u"FF0000"},         PaletteEntry{u"Gelb", clYellow, u"FFFF00"},
    PaletteEntry{u"Grün", clGreen, u"00FF00"},      PaletteEntry{u"Cyan", clAqua, u"00FFFF"},
    PaletteEntry{u"Blau", clBlue, u"0000FF"},       PaletteEntry{u"Violett", clFuchsia, u"FF00FF"},
};

struct AlignmentEntry {
    TAlignment alignment;
    QStringView token;
};

inline constexpr std::array alignments{
    AlignmentEntry{taLeftJustify, u"LEFT"},
    AlignmentEntry{taRightJustify, u"RIGHT"},
    AlignmentEntry{taCenter, u"CENTER"},
};

// Each table is indexed by its enumeration.
static_assert([] {
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i].face != Face(i))
            return false;
    for (std::size_t i = 0; i < alignments.size(); ++i)
        if (alignments[i].alignment != TAlignment(i))
            return false;
    return true;
}());

// The editor's face before the user sets one, and a new document's alignment.
inline constexpr Face initialFace = Face::MagicCards;
inline constexpr TAlignment initialAlignment = taLeftJustify;
// What a face name that names no book face counts as, an empty one included.
inline constexpr Face fallbackFace = Face::Ostrelan;
// What every reported alignment besides left and centre counts as, a justified paragraph
// from outside included.
inline constexpr TAlignment fallbackAlignment = taRightJustify;
// The palette colour whose token a never-coloured or foreign colour exports as.
inline constexpr TColor fallbackColour = clBlack;

[[nodiscard]] QStringView faceName(Face face);

// The book face of exactly this name (case-sensitive, no trimming), if it is one.
[[nodiscard]] std::optional<Face> faceNamed(QStringView name);

// The book face of exactly this name (case-sensitive, no trimming), else `fallbackFace`.
[[nodiscard]] Face classifyFace(QStringView reportedName);

// 0 is left, 2 is centre, every other value is right.
[[nodiscard]] TAlignment classifyAlignment(int reportedValue);

// The palette row of a reported colour, if it is one of the ten.
[[nodiscard]] const PaletteEntry* paletteEntry(TColor reported);

[[nodiscard]] QStringView faceToken(QStringView reportedName);
[[nodiscard]] QStringView alignmentToken(TAlignment alignment);
[[nodiscard]] QStringView colourToken(TColor reported);

} // namespace book
