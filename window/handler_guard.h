#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace bookwindow {

// The title of the box that reports a failed command.
inline constexpr QStringView failureTitle = u"Fehler";

// What the user reads about a failure.
[[nodiscard]] QString failureText(const std::exception& failure);

// Runs a command handler. A failure that escapes it must not cross Qt's event loop, so it
// ends here: the user reads it in an error box and the next event is handled as usual.
void runHandler(QWidget* parent, const std::function<void()>& handler);

} // namespace bookwindow
