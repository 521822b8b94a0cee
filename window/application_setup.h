#pragma once

#include <QStringList>

class QApplication;
class QFont;

namespace bookwindow {

// The window's font, Tahoma at 8 points, its Latin text unshaped: its menu bar, toolbar,
// status bar, export view, help view and bars. The book itself is written in its own faces.
[[nodiscard]] QFont windowFont();

// What the program sets on the application before it makes its window: Qt's own texts in
// German, the style the window's menu bar and toolbar are made for, and the window's font
// as the application's, so that no other font is loaded while the window starts (drop-down
// menus and message boxes keep the desktop's). The program, its tests and its benchmarks
// all start this way.
void prepareApplication(QApplication& application);

// The game's own names, which the spelling knows from the start.
[[nodiscard]] QStringList gameWords();

} // namespace bookwindow
