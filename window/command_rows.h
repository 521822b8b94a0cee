#pragma once

#include "book/vocabulary.h"
#include "window/Unit1.h"
#include "window/pictures.h"

#include <QKeyCombination>
#include <QStringView>

#include <array>

// What the window needs of each command, one row each: the component and its handler, the
// picture, the caption with its access letter, the stored hint. One table per book value
// (alignment, face, colour) and one row for each other command; the toolbar, the menus, the
// swatches and RichEditChange loop over them. A new value takes a row here and a handler.
namespace bookwindow {

using Handler = void (TForm1::*)(QObject*);
using Component = QAction* TForm1::*;

struct Command {
    QStringView name; // the component's name
    Component action = nullptr;
    Handler handler = nullptr; // none: the colour button, whose menu does the work
    QStringView caption = {};  // none: the book value's own name
    int accessLetter = -1;     // index into the caption of the letter that picks it in a menu
    QStringView hint = {};     // stored with the button; the window shows no hints
    int image = -1;            // index into ImageList1; none for a menu item
    QKeyCombination shortcut = {};
};

struct AlignmentCommand {
    book::TAlignment value;
    Command command;
};

struct FaceCommand {
    book::Face value;
    Command command; // captioned with the face's name
};

struct ColourCommand {
    book::TColor value;
    Command command; // captioned as the palette names the colour
};

// The caption as a menu shows it, with its access letter marked.
inline QString withAccessLetter(QStringView caption, int letter)
{
    QString text = caption.toString();
    if (letter >= 0)
        text.insert(letter, QLatin1Char('&'));
    return text;
}

// In toolbar order.
inline constexpr std::array alignmentCommands{
    AlignmentCommand{.value = book::taLeftJustify,
                     .command = {.name = u"ToolButton1",
                                 .action = &TForm1::ToolButton1,
                                 .handler = &TForm1::ToolButton1Click,
                                 .caption = u"Links",
                                 .accessLetter = 0,
                                 .hint = u"Linksbündig",
                                 .image = picture(u"align-left")}},
    AlignmentCommand{.value = book::taCenter,
                     .command = {.name = u"ToolButton3",
                                 .action = &TForm1::ToolButton3,
                                 .handler = &TForm1::ToolButton3Click,
                                 .caption = u"Zentriert",
                                 .accessLetter = 0,
                                 .hint = u"Zentriert",
                                 .image = picture(u"align-center")}},
    AlignmentCommand{.value = book::taRightJustify,
                     .command = {.name = u"ToolButton4",
                                 .action = &TForm1::ToolButton4,
                                 .handler = &TForm1::ToolButton4Click,
                                 .caption = u"Rechts",
                                 .accessLetter = 0,
                                 .hint = u"Rechtsbündig",
                                 .image = picture(u"align-right")}},
};

// In the order of the vocabulary's faces.
inline constexpr std::array faceCommands{
    FaceCommand{.value = book::Face::MagicCards,
                .command = {.name = u"ToolButton10",
                            .action = &TForm1::ToolButton10,
                            .handler = &TForm1::ToolButton10Click,
                            .accessLetter = 0,
                            .hint = u"Schriftart Magic Cards",
                            .image = picture(u"face-magic-cards")}},
    FaceCommand{.value = book::Face::CenturyGothic,
                .command = {.name = u"ToolButton11",
                            .action = &TForm1::ToolButton11,
                            .handler = &TForm1::ToolButton11Click,
                            .accessLetter = 0,
                            .hint = u"Schriftart Century Gothic",
                            .image = picture(u"face-century-gothic")}},
    FaceCommand{.value = book::Face::Ostrelan,
                .command = {.name = u"ToolButton12",
                            .action = &TForm1::ToolButton12,
                            .handler = &TForm1::ToolButton12Click,
                            .accessLetter = 0,
                            .hint = u"Schriftart Ostrelan",
                            .image = picture(u"face-ostrelan")}},
};

// In palette order, which is the colour menu's.
inline constexpr std::array colourCommands{
    ColourCommand{.value = book::clBlack,
                  .command = {.name = u"Schwarz1",
                              .action = &TForm1::Schwarz1,
                              .handler = &TForm1::Schwarz1Click,
                              .accessLetter = 0}},
    ColourCommand{.value = book::clGray,
                  .command = {.name = u"Dunkelgrau1",
                              .action = &TForm1::Dunkelgrau1,
                              .handler = &TForm1::Dunkelgrau1Click,
                              .accessLetter = 0}},
    ColourCommand{.value = book::clSilver,
                  .command = {.name = u"Hellgrau1",
                              .action = &TForm1::Hellgrau1,
                              .handler = &TForm1::Hellgrau1Click,
                              .accessLetter = 0}},
    ColourCommand{.value = book::clWhite,
                  .command = {.name = u"Wei1",
                              .action = &TForm1::Wei1,
                              .handler = &TForm1::Wei1Click,
                              .accessLetter = 0}},
    ColourCommand{.value = book::clRed,
                  .command = {.name = u"Rot1",
                              .action = &TForm1::Rot1,
                              .handler = &TForm1::Rot1Click,
                              .accessLetter = 0}},
    ColourCommand{.value = book::clYellow,
                  .command = {.name = u"Gelb1",
                              .action = &TForm1::Gelb1,
                              .handler = &TForm1::Gelb1Click,
                              .accessLetter = 0}},
    ColourCommand{.value = book::clGreen,
                  .command = {.name = u"Grn1",
                              .action = &TForm1::Grn1,
                              .handler = &TForm1::Grn1Click,
                              .accessLetter = 3}},
    ColourCommand{.value = book::clAqua,
                  .command = {.name = u"Cyan1",
                              .action = &TForm1::Cyan1,
                              .handler = &TForm1::Cyan1Click,
                              .accessLetter = 0}},
    ColourCommand{.value = book::clBlue,
                  .command = {.name = u"Blau1",
                              .action = &TForm1::Blau1,
                              .handler = &TForm1::Blau1Click,
                              .accessLetter = 0}},
    ColourCommand{.value = book::clFuchsia,
                  .command = {.name = u"Violett1",
                              .action = &TForm1::Violett1,
                              .handler = &TForm1::Violett1Click,
                              .accessLetter = 0}},
};

// The two view buttons, in toolbar order.
inline constexpr std::array viewCommands{
    Command{.name = u"ToolButton16",
            .action = &TForm1::ToolButton16,
            .handler = &TForm1::ToolButton16Click,
            .caption = u"Bearbeiten",
            .hint = u"Buch bearbeiten",
            .image = picture(u"edit")},
    Command{.name = u"ToolButton17",
            .action = &TForm1::ToolButton17,
            .handler = &TForm1::ToolButton17Click,
            .caption = u"Exportieren",
            .hint = u"Quelltext anzeigen und in die Zwischenablage kopieren",
            .image = picture(u"export-diskette")},
};

inline constexpr Command colourButton{.name = u"ToolButton14",
                                      .action = &TForm1::ToolButton14,
                                      .caption = u"Farbe wählen",
                                      .accessLetter = 0,
                                      .hint = u"Farbe wählen",
                                      .image = picture(u"colour")};

inline constexpr Command imageButton{.name = u"ToolButton5",
                                     .action = &TForm1::ToolButton5,
                                     .handler = &TForm1::ToolButton5Click,
                                     .caption = u"Bild einbinden",
                                     .accessLetter = 1,
                                     .hint = u"Bild einfügen",
                                     .image = picture(u"image")};

// A check button in no group; its caption is no text for a menu.
inline constexpr Command helpButton{.name = u"ToolButton7",
                                    .action = &TForm1::ToolButton7,
                                    .handler = &TForm1::ToolButton7Click,
                                    .caption = u"ToolButton7",
                                    .hint = u"Hilfe anzeigen/ausblenden",
                                    .image = picture(u"help")};

// Books as files, first in the menu "Datei", in its order; the books opened last follow
// "Öffnen". Not on the toolbar: its diskette is the export's.
inline constexpr std::array bookFileCommands{
    Command{.name = u"Neu1",
            .action = &TForm1::Neu1,
            .handler = &TForm1::Neu1Click,
            .caption = u"Neu",
            .accessLetter = 0,
            .shortcut = Qt::CTRL | Qt::Key_N},
    Command{.name = u"ffnen1",
            .action = &TForm1::ffnen1,
            .handler = &TForm1::ffnen1Click,
            .caption = u"Öffnen...",
            .accessLetter = 1,
            .shortcut = Qt::CTRL | Qt::Key_O},
    Command{.name = u"Speichern1",
            .action = &TForm1::Speichern1,
            .handler = &TForm1::Speichern1Click,
            .caption = u"Speichern",
            .accessLetter = 0,
            .shortcut = Qt::CTRL | Qt::Key_S},
    Command{.name = u"Speichernunter1",
            .action = &TForm1::Speichernunter1,
            .handler = &TForm1::Speichernunter1Click,
            .caption = u"Speichern unter...",
            .accessLetter = 10,
            .shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_S},
};

// A book's Fassungen, in the menu "Datei" after the saves, in its order.
inline constexpr std::array historyCommands{
    Command{.name = u"Fassungfesthalten1",
            .action = &TForm1::Fassungfesthalten1,
            .handler = &TForm1::Fassungfesthalten1Click,
            .caption = u"Fassung festhalten...",
            .accessLetter = 0},
    Command{.name = u"Fassungen1",
            .action = &TForm1::Fassungen1,
            .handler = &TForm1::Fassungen1Click,
            .caption = u"Fassungen...",
            .accessLetter = 6},
};

// The rest of the menu "Datei", in its order.
inline constexpr std::array fileCommands{
    Command{.name = u"Exportieren1",
            .action = &TForm1::Exportieren1,
            .handler = &TForm1::Exportieren1Click,
            .caption = u"Exportieren",
            .accessLetter = 0,
            .shortcut = Qt::CTRL | Qt::Key_E},
    Command{.name = u"Bearbeiten1",
            .action = &TForm1::Bearbeiten1,
            .handler = &TForm1::Bearbeiten1Click,
            .caption = u"Bearbeiten",
            .accessLetter = 2,
            .shortcut = Qt::CTRL | Qt::Key_B},
    Command{.name = u"Beenden1",
            .action = &TForm1::Beenden1,
            .handler = &TForm1::Beenden1Click,
            .caption = u"Beenden",
            .accessLetter = 0},
};

// The menu "Extras", in its order.
inline constexpr std::array extrasCommands{
    Command{.name = u"Rechtschreibungprfen1",
            .action = &TForm1::Rechtschreibungprfen1,
            .handler = &TForm1::Rechtschreibungprfen1Click,
            .caption = u"Rechtschreibung prüfen",
            .accessLetter = 0},
    Command{.name = u"NchsterFehler1",
            .action = &TForm1::NchsterFehler1,
            .handler = &TForm1::NchsterFehler1Click,
            .caption = u"Nächster Fehler",
            .accessLetter = 0,
            .shortcut = Qt::Key_F7},
    Command{.name = u"Thesaurus1",
            .action = &TForm1::Thesaurus1,
            .handler = &TForm1::Thesaurus1Click,
            .caption = u"Thesaurus...",
            .accessLetter = 0,
            .shortcut = Qt::CTRL | Qt::Key_F7},
    Command{.name = u"Statistik1",
            .action = &TForm1::Statistik1,
            .handler = &TForm1::Statistik1Click,
            .caption = u"Statistik...",
            .accessLetter = 2},
};

// Finding and replacing, after the spelling in the menu "Extras", in its order.
inline constexpr std::array findCommands{
    Command{.name = u"Suchen1",
            .action = &TForm1::Suchen1,
            .handler = &TForm1::Suchen1Click,
            .caption = u"Suchen...",
            .accessLetter = 0,
            .shortcut = Qt::CTRL | Qt::Key_F},
    Command{.name = u"Weitersuchen1",
            .action = &TForm1::Weitersuchen1,
            .handler = &TForm1::Weitersuchen1Click,
            .caption = u"Weitersuchen",
            .accessLetter = 0,
            .shortcut = Qt::Key_F3},
    // Not the R of "Rechtschreibung prüfen" above it.
    Command{.name = u"Rckwrtssuchen1",
            .action = &TForm1::Rckwrtssuchen1,
            .handler = &TForm1::Rckwrtssuchen1Click,
            .caption = u"Rückwärts suchen",
            .accessLetter = 3,
            .shortcut = Qt::SHIFT | Qt::Key_F3},
    Command{.name = u"Ersetzen1",
            .action = &TForm1::Ersetzen1,
            .handler = &TForm1::Ersetzen1Click,
            .caption = u"Ersetzen...",
            .accessLetter = 0,
            .shortcut = Qt::CTRL | Qt::Key_H},
};

// The help button's stand-in in the menu "Hilfe": it follows the button both ways.
inline constexpr Command showHelpItem{.name = u"HilfeAnzeigen1",
                                      .action = &TForm1::HilfeAnzeigen1,
                                      .caption = u"Hilfe anzeigen",
                                      .accessLetter = 0};

// The toolbar's empty gaps, each before the group it names.
struct Gap {
    QStringView name;
    Component action;
    int width;
};
inline constexpr Gap gapBeforeAlignments{u"ToolButton2", &TForm1::ToolButton2, 8};
inline constexpr Gap gapBeforeFaces{u"ToolButton9", &TForm1::ToolButton9, 23};
inline constexpr Gap gapBeforeColour{u"ToolButton13", &TForm1::ToolButton13, 23};
inline constexpr Gap gapBeforeImage{u"ToolButton6", &TForm1::ToolButton6, 23};
inline constexpr Gap gapBeforeViews{u"ToolButton15", &TForm1::ToolButton15, 23};
inline constexpr Gap gapBeforeHelp{u"ToolButton18", &TForm1::ToolButton18, 23};

// The face and colour rows follow the vocabulary's order, which the menus show.
static_assert([] {
    if (faceCommands.size() != book::faces.size() || colourCommands.size() != book::palette.size())
        return false;
    for (std::size_t i = 0; i < faceCommands.size(); ++i)
        if (faceCommands[i].value != book::faces[i].face)
            return false;
    for (std::size_t i = 0; i < colourCommands.size(); ++i)
        if (colourCommands[i].value != book::palette[i].value)
            return false;
    return true;
}());

// The row of `table` for `value`.
template <typename Table, typename Value>
[[nodiscard]] const Command& commandFor(const Table& table, Value value)
{
    for (const auto& row : table) {
        if (row.value == value)
            return row.command;
    }
    return table.front().command; // not reached: every value has a row
}

} // namespace bookwindow
