#pragma once

#include <QString>
#include <QStringView>

class QAction;

namespace bookwindow {

// What a command says of itself beyond its caption: its hint, which a screen reader reads as
// its description (the toolbar shows no tool tips). Set and read here alone.
void setHint(QAction* command, const QString& hint);
[[nodiscard]] QString hintOf(const QAction* command);

// Shows whether `command` can be used now: greyed while it cannot, and `why` (empty while it
// can) as its hint and its status tip.
void showUsable(QAction* command, bool usable, const QString& why);

// What is missing, `problem`, with where the player gets it: the Debian package `package`,
// or on Windows the folder `folder` beside the program.
[[nodiscard]] QString withInstallHint(const QString& problem, QStringView package,
                                      QStringView folder);

} // namespace bookwindow
