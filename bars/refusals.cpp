/*
 * Turns the outcome of refused edits, failed opens and failed writes into German sentences for the
 * player, and shows them. The text functions only build strings from the fault they are handed.
 * Those for a failed write share writeCauseText for the reason, and paths are put into the
 * system's notation on the way in. The two functions at the end bring a finished text to the
 * player: showRefusal in a box that waits for an answer, tellRefusal in the notice bar when a key
 * caused the refusal.
 */
#include "bars/refusals.h"

#include "bars/notice.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>

namespace bookwindow {

// Language and country are named outright, so the system's locale has no say: 1000000 becomes
// "1.000.000" everywhere. The locale object is built on the first call and kept.
QString groupedNumber(qint64 number)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toString(number);
}

// Joins two halves: what was not done, from `attempt`, and which limit was met, from `verdict`.
// Any verdict but ParagraphTooLong gets the sentence about the whole book, so call this only for a
// change that was refused.
QString refusalText(BookLength::Verdict verdict, Attempt attempt)
{
    // Each clause starts in lower case and brings its own full stop, because it is set in after
    // the comma of the sentences below.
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
    if (verdict == BookLength::Verdict::ParagraphTooLong)
        return QStringLiteral("Der Absatz würde zu lang werden, %1 Ein Absatz darf höchstens %2 "
                              "Zeichen haben.")
            .arg(notDone, groupedNumber(BookLength::maxParagraphCharacters));
    return QStringLiteral("Das Buch würde zu lang werden, %1 Ein Buch darf höchstens %2 Zeichen "
                          "haben; sehr viele Absätze oder sehr breite Zeichen lassen weniger zu.")
        .arg(notDone, groupedNumber(BookLength::maxCharacters));
}

namespace {

// Qt keeps paths with forward slashes; on Windows the player sees C:\Buch\a.txt for C:/Buch/a.txt.
// For display only.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Gives an empty string when `opened` has no fault, so a caller can tell the two apart. Only an
// unreadable file carries a reason from outside, which ends the sentence as it was given.
QString openRefusalText(const QString& path, const files::OpenedBook& opened)
{
    switch (opened.fault) {
    case files::OpenFault::None:
        break;
    case files::OpenFault::Missing:
        return QStringLiteral("Die Datei %1 gibt es nicht (mehr).").arg(shown(path));
    case files::OpenFault::Folder:
        return QStringLiteral("%1 ist ein Ordner, kein Buch.").arg(shown(path));
    case files::OpenFault::Unreadable:
        return QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
            .arg(shown(path), opened.reason);
    case files::OpenFault::TooLarge:
        return QStringLiteral("Die Datei %1 ist zu groß für ein Buch und wurde nicht geöffnet.")
            .arg(shown(path));
    case files::OpenFault::NotText:
        return QStringLiteral("Die Datei %1 enthält keinen Text (vielleicht ein Bild oder ein "
                              "Archiv) und wurde nicht geöffnet.")
            .arg(shown(path));
    }
    return {};
}

QString openRefusalText(const QString& path, BookLength::Verdict verdict)
{
    return QStringLiteral("Die Datei %1 wurde nicht geöffnet: %2")
        .arg(shown(path), verdict == BookLength::Verdict::ParagraphTooLong
                              ? QStringLiteral("Ein Absatz ist zu lang für ein Buch.")
                              : QStringLiteral("Sie ist zu lang für ein Buch."));
}

// Each cause comes back as a whole sentence, since callers set it at the end of a message or
// between two sentences. No cause gives an empty string.
QString writeCauseText(const userfiles::WriteFault& fault)
{
    switch (fault.cause) {
    case userfiles::WriteCause::None:
        break;
    case userfiles::WriteCause::DiskFull:
        return QStringLiteral("Der Datenträger ist voll.");
    case userfiles::WriteCause::NoRight:
        return QStringLiteral("Es fehlt das Recht, dort zu schreiben.");
    case userfiles::WriteCause::Locked:
        return QStringLiteral("Ein anderes Programm hält die Datei gesperrt.");
    case userfiles::WriteCause::NoFolder:
        return QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(shown(fault.path));
    case userfiles::WriteCause::Other:
        // A full stop is added only where the system's text lacks one: "Access denied" becomes
        // "Access denied.", and a text that already ends in one stays as it is.
        if (fault.system.isEmpty())
            return QStringLiteral("Der Grund ist unbekannt.");
        // The system's own words, as a sentence of the message.
        return fault.system.endsWith(u'.') ? fault.system : fault.system + u'.';
    }
    return {};
}

namespace {

// `text` with the file `fault` names for %1 and why it was not written for %2.
QString aboutFile(const QString& text, const userfiles::WriteFault& fault)
{
    // Both values go in with one arg call, which does not scan what it has inserted. With two
    // chained calls, a file named "50%2.txt" would have the cause written into its name.
    return text.arg(shown(fault.path), writeCauseText(fault));
}

} // namespace

// Takes for granted that the save failed: without the folder fault, the text says "nicht
// gespeichert" whatever else `saved` holds. A folder as the goal is answered first and alone, as
// no write cause or copy is mentioned with it.
QString saveFailureText(const QString& path, const files::SavedBook& saved)
{
    if (saved.fault == files::SaveFault::Folder)
        return QStringLiteral("Das Buch wurde nicht gespeichert: %1 ist ein Ordner.")
            .arg(shown(path));
    QString text = QStringLiteral("Das Buch wurde nicht als %1 gespeichert: %2")
                       .arg(shown(path), writeCauseText(saved.failure));
    // The folder named is the one around the file whose writing failed, taken from
    // `saved.failure`, not from `path`: for /a/b.txt it is /a.
    if (saved.noCopyAside)
        text += QStringLiteral(" Keine Sicherheitskopie der alten Datei möglich in %1.")
                    .arg(shown(QFileInfo(saved.failure.path).absolutePath()));
    // Independent of the sentence before; each addition starts with its own space, so either, both
    // or neither can follow.
    if (!saved.copyAside.isEmpty())
        text += QStringLiteral(" Eine Kopie der alten Datei liegt unter %1.")
                    .arg(shown(saved.copyAside));
    return text;
}

QString ownWordsFailureText(const userfiles::WriteFault& fault)
{
    return aboutFile(
        QStringLiteral("Das Wort gilt bis zum Beenden als richtig, aber die Wortliste %1 kann "
                       "nicht gespeichert werden: %2"),
        fault);
}

QString settingsFailureText(const userfiles::WriteFault& fault)
{
    return aboutFile(
        QStringLiteral("Die Einstellung gilt bis zum Beenden, aber die Einstellungen %1 können "
                       "nicht gespeichert werden: %2"),
        fault);
}

QString recentListFailureText(const userfiles::WriteFault& fault)
{
    return aboutFile(
        QStringLiteral("Die Liste der zuletzt geöffneten Bücher kann nicht gespeichert "
                       "werden (%1): %2"),
        fault);
}

// The cause stands in the middle here, with another sentence after it, which works only because
// writeCauseText ends its sentences itself.
QString draftFailureText(const userfiles::WriteFault& fault)
{
    return aboutFile(
        QStringLiteral("Das Buch kann nicht für eine Wiederherstellung gesichert werden. Der "
                       "Entwurf %1 kann nicht geschrieben werden: %2 Es wird weiter "
                       "versucht; bis dahin schützt nur ein Export vor Verlust."),
        fault);
}

QString fassungMissingText(const userfiles::WriteFault& fault)
{
    return aboutFile(QStringLiteral("Eine Fassung des Buchs konnte nicht festgehalten werden; "
                                    "das Buch selbst ist davon nicht betroffen. Die Datei %1 "
                                    "kann nicht geschrieben werden: %2"),
                     fault);
}

QString unreadableDraftText(const QString& setAside)
{
    return QStringLiteral("Ein Entwurf aus einer früheren Sitzung kann nicht gelesen werden. Er "
                          "wurde nicht gelöscht: %1")
        .arg(shown(setAside));
}

QString heldElsewhereText(const QString& path, const QWidget& holder)
{
    QString title = holder.windowTitle();
    // Qt's mark for the place of the "modified" sign is still in the string windowTitle() returns;
    // left in, the player would read it inside the quoted title.
    title.remove(QStringLiteral("[*]"));
    return QStringLiteral("Das Buch wurde nicht als %1 gespeichert: Diese Datei ist im Fenster "
                          "„%2“ geöffnet. Speichern Sie dort, oder wählen Sie einen anderen "
                          "Namen.")
        .arg(shown(path), title);
}

QString goneFromListText(const QString& path)
{
    return QStringLiteral("Die Datei %1 gibt es nicht mehr; sie wurde von der Liste genommen.")
        .arg(shown(path));
}

// Does not return until the player has answered the box. `over` may be any widget inside the
// window; its top-level window becomes the box's parent and lends it the title.
void showRefusal(QWidget* over, const QString& text)
{
    QWidget* window = over->window();
    QMessageBox::warning(window, window->windowTitle(), text);
}

void tellRefusal(Notice* notice, const QString& text, bool byKey)
{
    // Here `notice` only serves to find the window; the bar itself stays as it is.
    if (!byKey)
        return showRefusal(notice, text);
    QApplication::beep();
    // If the bar is already showing other news, this text is added on a new line, and an offer
    // waiting there keeps its button.
    notice->tell(text);
}

} // namespace bookwindow
