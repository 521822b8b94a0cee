#include "Unit1.h"
#include "german.h"

#include <QApplication>

TForm1* Form1 = nullptr;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardenholm Bucheditor"));
    QApplication::setApplicationVersion(QStringLiteral("0.9"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vardenholm-bucheditor"));
    installGermanTranslations(application);
    TForm1 form;
    Form1 = &form;
    form.show();
    QApplication::exec();
    Form1 = nullptr;
    // Closing the window is the only way out, and it is never a failure.
    return 0;
}
