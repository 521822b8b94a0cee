#pragma once

#include <QStringList>

class QWidget;

namespace bookwindow {

// The help view's text, a paragraph a line, naming the program and its version as the
// build defines them.
[[nodiscard]] QStringList helpLines();

// Gives `window` the designed size where the screen has room for it and its frame;
// elsewhere it opens maximised, and restored it still fits.
void fitToScreen(QWidget& window);

} // namespace bookwindow
