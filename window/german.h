#pragma once

class QCoreApplication;

namespace bookwindow {

// Qt's own texts (context menus, shortcut names, message box buttons) in German, and German
// number and date formats, whatever the system is set to.
void installGermanTranslations(QCoreApplication& application);

} // namespace bookwindow
