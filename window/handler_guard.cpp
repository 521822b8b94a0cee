/*
 * Runs a handler and turns whatever it throws into one German error box.
 */
#include "window/handler_guard.h"

#include <QMessageBox>

#include <new>

namespace bookwindow {

QString failureText(const std::exception& failure)
{
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return QStringLiteral("Nicht genügend Arbeitsspeicher. Der Befehl wurde abgebrochen.");
    return QString::fromUtf8(failure.what());
}

void runHandler(QWidget* parent, const std::function<void()>& handler)
{
    QString text;
    try {
        handler();
        return;
    } catch (const std::exception& failure) {
        text = failureText(failure);
    } catch (...) {
        text = QStringLiteral("Unbekannter Fehler. Der Befehl wurde abgebrochen.");
    }
    // Shown after the catch blocks have ended, so the exception is already destroyed while the box
    // runs its own event loop.
    QMessageBox::critical(parent, failureTitle.toString(), text);
}

} // namespace bookwindow
