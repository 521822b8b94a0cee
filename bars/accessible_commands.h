#pragma once

class QObject;
class QString;
class QAccessibleInterface;
class QWidget;

namespace bookwindow {

// Screen readers operate the toolbar's buttons and the menus' commands through their
// accessibility actions. Qt's own interface for a tool button flips a check button's look on
// "Toggle" without running its command and offers nothing for a button whose menu opens on
// press; its menu item runs the command inside the reader's call, which then waits on any
// question the command asks. These make every action do what a click does, from the event
// loop where a loop of its own could follow, name each command by its caption and describe
// it by its stored hint.
QAccessibleInterface* accessibleCommandFactory(const QString& className, QObject* object);

// Installs the factory above once for the application.
void installAccessibleCommands();

// Tells a screen reader at once that `widget`, which shows it, now says `text`.
void announce(QWidget* widget, const QString& text);

} // namespace bookwindow
