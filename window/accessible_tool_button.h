#pragma once

class QObject;
class QString;
class QAccessibleInterface;

namespace bookwindow {

// Screen readers operate a tool button through its accessibility actions. Qt's own
// interface flips a check button's look on "Toggle" without running its command, and
// offers nothing for a button whose menu opens on press. This one makes every action do
// what a click does, names the button by its caption and describes it by its stored hint.
QAccessibleInterface* accessibleToolButtonFactory(const QString& className, QObject* object);

// Installs the factory above once for the application.
void installAccessibleToolButtons();

} // namespace bookwindow
