#pragma once

#include <QStringList>

#include <memory>
#include <vector>

class QWidget;
class TForm1;

namespace bookwindow {

// The help view's text, a paragraph a line, naming the program and its version as the
// build defines them.
[[nodiscard]] QStringList helpLines();

// Gives `window` the designed size where the screen has room for it and its frame;
// elsewhere it opens maximised, and restored it still fits.
void fitToScreen(QWidget& window);

// The windows the program opens: one for each book taken back from a draft that an editor
// left when it ended unexpectedly, or else one empty window.
[[nodiscard]] std::vector<std::unique_ptr<TForm1>> openWindows();

} // namespace bookwindow
