#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// The three paragraph properties of a book and their closed value sets.
// Every table here is the single definition of its values: the commands write them,
// the export and the caret status classify whatever the surface reports with them.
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

inline constexpr std::array<FaceEntry, 3> faces{{
    {Face::MagicCards, u"Magic Cards"},
    {Face::CenturyGothic, u"Century Gothic"},
    {Face::Ostrelan, u"Ostrelan"},
}};

struct PaletteEntry {
    QStringView caption; // the colour menu's item text
    TColor value;        // what the editor shows
    QStringView token;   // what the markup writes: fixed, not derived from value
};

// In the order of the colour menu.
inline constexpr std::array<PaletteEntry, 10> palette{{
    {u"Schwarz", clBlack, u"000000"},
    {u"Dunkelgrau", clGray, u"808080"},
    {u"Hellgrau", clSilver, u"CCCCCC"},
    {u"Weiß", clWhite, u"FFFFFF"},
    {u"Rot", clRed, u"FF0000"},
    {u"Gelb", clYellow, u"FFFF00"},
    {u"Grün", clGreen, u"00FF00"},
    {u"Cyan", clAqua, u"00FFFF"},
    {u"Blau", clBlue, u"0000FF"},
    {u"Violett", clFuchsia, u"FF00FF"},
}};

// Index into `palette` of the colour a never-coloured or foreign colour exports as.
inline constexpr std::size_t fallbackPaletteIndex = 0;

struct AlignmentEntry {
    TAlignment alignment;
    QStringView token;
};

inline constexpr std::array<AlignmentEntry, 3> alignments{{
    {taLeftJustify, u"LEFT"},
    {taRightJustify, u"RIGHT"},
    {taCenter, u"CENTER"},
}};

inline constexpr Face initialFace = Face::MagicCards;

[[nodiscard]] QStringView faceName(Face face);

// Exact, case-sensitive: anything that is not one of the first two faces is the third.
[[nodiscard]] Face classifyFace(QStringView reportedName);

// 0 is left, 2 is centre, every other value is right.
[[nodiscard]] TAlignment classifyAlignment(int reportedValue);

// The palette row of a reported colour, if it is one of the ten.
[[nodiscard]] std::optional<std::size_t> paletteIndex(TColor reported);

[[nodiscard]] QStringView faceToken(QStringView reportedName);
[[nodiscard]] QStringView alignmentToken(int reportedValue);
[[nodiscard]] QStringView colourToken(TColor reported);

} // namespace book
