/*
 * Turns a verdict and an attempt into one German message, the attempt choosing the clause on what
 * was not done and the verdict the limit named around it, and shows such a text in a warning box.
 */
#include "window/refusals.h"

#include <QLocale>
#include <QMessageBox>
#include <QWidget>

namespace bookwindow {

QString refusalText(BookLength::Verdict verdict, Attempt attempt)
{
    QString notDone;
    switch (attempt) {
    case Attempt::Insertion:
        notDone = QStringLiteral("darum wurde der Text nicht eingefügt.");
        break;
    case Attempt::Joining:
        notDone = QStringLiteral("darum wurde nichts gelöscht.");
        break;
    case Attempt::Replacement:
        notDone = QStringLiteral("darum wurde nichts ersetzt.");
        break;
    }
    // A verdict other than this one gets the message about the whole book. The limit is written in
    // the default locale's number format.
    if (verdict == BookLength::Verdict::ParagraphTooLong)
        return QStringLiteral("Der Absatz würde zu lang werden, %1 Ein Absatz darf höchstens %2 "
                              "Zeichen haben.")
            .arg(notDone, QLocale().toString(BookLength::maxParagraphCharacters));
    return QStringLiteral("Das Buch würde zu lang werden, %1 Ein Buch darf höchstens %2 Zeichen "
                          "haben; sehr viele Absätze oder sehr breite Zeichen lassen weniger zu.")
        .arg(notDone, QLocale().toString(BookLength::maxCharacters));
}

void showRefusal(QWidget* over, const QString& text)
{
    QWidget* window = over->window();
    QMessageBox::warning(window, window->windowTitle(), text);
}

} // namespace bookwindow
