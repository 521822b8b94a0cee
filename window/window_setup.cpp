#include "window/window_setup.h"

#include "bars/notice.h"
#include "books/book_file.h"
#include "books/book_guard.h"
#include "books/book_windows.h"
#include "recovery/draft_folder.h"
#include "userfiles/program.h"
#include "userfiles/user_data.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QScreen>

#include <QStyle>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace bookwindow {

QStringList helpLines()
{
    return {
        programName.toString(),
        QString(),
        QStringLiteral("1. Dieser Editor ermöglicht die Gestaltung von Büchern für das Vardenholm "
                       "Baumeld."),
        QStringLiteral("2. Damit er korrekt funktioniert, müssen die Schriftarten Magic Cards, "
                       "Century Gothic und Ostrelan auf dem Computer installiert sein. Alle drei "
                       "sind auf "),
        QStringLiteral("der Vardenholm-CD zu finden."),
        QStringLiteral("3. Sobald man auf Exportieren (oder die Diskette) klickt, wird der "
                       "Quelltext angezeigt und gleichzeitig in die Zwischenablage kopiert. "
                       "Diesen kann man "),
        QStringLiteral("dann mit Strg+V in das Baumeld einfügen."),
        QString(),
        QStringLiteral("Version %1 (Dezember 2010)").arg(programVersion),
        QStringLiteral("Erstellt von Haskerl"),
        QStringLiteral("Benutzung auf eigenes Risiko."),
        QString(),
        QStringLiteral("Inzwischen kann der Editor auch:"),
        QStringLiteral("- Bücher als Dateien aufheben: Speichern (Strg+S) und Öffnen (Strg+O) "
                       "im Menü Datei. Eine .buch-Datei enthält genau den exportierten "
                       "Quelltext; die Diskette bleibt der Export."),
        QStringLiteral("- Suchen und Ersetzen im Menü Extras (Strg+F, Strg+H; F3 sucht weiter)."),
        QStringLiteral("- Die Rechtschreibung prüfen: Ein Rechtsklick auf ein rot unterstrichenes "
                       "Wort zeigt Vorschläge, und eigene Wörter kommen in die Wortliste (F7 "
                       "springt zum nächsten Fehler)."),
        QStringLiteral("- Ein Buch nach einem Absturz wiederherstellen: Während man schreibt, "
                       "hebt der Editor einen Entwurf auf und bringt ihn beim nächsten Start "
                       "zurück."),
        QStringLiteral("- Synonyme finden: Ein Rechtsklick auf ein Wort zeigt unter Synonyme "
                       "Wörter gleicher Bedeutung; Extras › Thesaurus (Strg+F7) zeigt alle. Das "
                       "gewählte Wort wird so eingesetzt, wie es im Thesaurus steht, nicht "
                       "gebeugt: „Häusern“ findet „Haus“, eingesetzt wird „Gebäude“."),
        QStringLiteral("- Wörter zählen: Die Statusleiste zeigt rechts, wie viele Wörter das Buch "
                       "hat; Extras › Statistik nennt auch Zeichen, Absätze und die Länge des "
                       "Quelltexts."),
        QStringLiteral("- Fassungen: Jedes Speichern hält fest, wie das Buch war; Datei › "
                       "Fassung festhalten tut es mit einem Namen. Datei › Fassungen vergleicht "
                       "eine mit dem Buch oder mit einer anderen und holt sie zurück "
                       "(Strg+Z nimmt das zurück). Sie liegen in Ihren Anwendungsdaten im "
                       "Ordner „Fassungen“: alle des letzten Tages, dann eine je Tag für 30 "
                       "Tage, danach eine je Woche; mit Namen, bis Sie sie löschen."),
    };
}

QTextEdit* makeHelpView(QWidget* parent)
{
    auto* view = new QTextEdit(parent);
    view->setObjectName(QStringLiteral("RichEdit2"));
    view->setReadOnly(true);
    // The help has grown past what a small window shows at once.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setPlainText(helpLines().join(QLatin1Char('\n')));
    return view;
}

void fitToScreen(QWidget& window)
{
    const QScreen* where = window.screen();
    if (!where)
        return;
    // The frame is known once the window system has framed the window; before that, a
    // title bar and thin borders as the style draws them stand in for it.
    QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) {
        const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = QMargins(border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border,
                         border, border);
    }
    const QSize room = where->availableGeometry().size().shrunkBy(frame);
    if (window.size().boundedTo(room) == window.size())
        return;
    // On a small or highly scaled screen the window opens maximised, its whole frame on the
    // screen; restored, it still fits.
    window.resize(window.size().boundedTo(room));
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

namespace {

// The options that Qt reads itself, as its documentation of QGuiApplication and QApplication
// lists them, with one dash or two, and whether a value follows.
struct QtOption {
    const char* name;
    bool value;
};
constexpr QtOption qtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"style", true},           {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},           {"qmljsdebugger", false}, // its value after "="
};

// The Qt option `argument` names, if any: "-style", "--style", "-style=fusion".
const QtOption* qtOption(QByteArrayView argument)
{
    if (!argument.startsWith('-'))
        return nullptr;
    argument = argument.sliced(argument.startsWith("--") ? 2 : 1);
    if (const qsizetype equals = argument.indexOf('='); equals >= 0)
        argument = argument.first(equals);
    for (const QtOption& option : qtOptions)
        if (argument == option.name)
            return &option;
    return nullptr;
}

// Whether `argument` is a Qt option whose value is the next argument ("-style fusion", not
// "-style=fusion").
bool valueFollows(QByteArrayView argument)
{
    const QtOption* qt = qtOption(argument);
    return qt && qt->value && !argument.contains('=');
}

} // namespace

CommandLineRead readCommandLine(const QStringList& arguments)
{
    CommandLineRead read;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options && argument == u"--") {
            options = false;
            continue;
        }
        if (!options || !argument.startsWith(u'-')) {
            read.books << argument;
            continue;
        }
        if (argument == u"--help" || argument == u"-h") {
            read.what = CommandLineRead::Help;
            return read;
        }
        if (argument == u"--version" || argument == u"-v") {
            read.what = CommandLineRead::Version;
            return read;
        }
        const QByteArray option = argument.toLocal8Bit();
        // Qt's own options ("-platform xcb", "--style fusion") are Qt's to read, and bring
        // their values along.
        if (!qtOption(option) && argument.startsWith(u"--")) {
            read.what = CommandLineRead::Wrong;
            read.wrong = argument;
            return read;
        }
        i += valueFollows(option);
    }
    return read;
}

CommandLine commandLineAnswer(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineRead read = readCommandLine(arguments);
    switch (read.what) {
    case CommandLineRead::Books:
        return CommandLine::Books;
    case CommandLineRead::Help: {
        const QString help =
            QStringLiteral("Aufruf: %1 [BUCH ...]\n\n"
                           "Öffnet die genannten Bücher (.buch-Dateien, auch Text- und "
                           "HTML-Dateien), jedes in einem eigenen Fenster; ohne Buch ein "
                           "leeres Fenster.\n\n"
                           "  -h, --help     diese Hilfe anzeigen\n"
                           "  -v, --version  die Version anzeigen\n"
                           "  --             alles Weitere sind Dateinamen\n")
                .arg(programFileName);
        std::fputs(help.toLocal8Bit().constData(), stdout);
        return CommandLine::Answered;
    }
    case CommandLineRead::Version:
        std::fputs(
            QStringLiteral("%1 %2\n").arg(programName, programVersion).toLocal8Bit().constData(),
            stdout);
        return CommandLine::Answered;
    case CommandLineRead::Wrong:
        std::fputs(QStringLiteral("%1: unbekannte Option „%2“; --help zeigt, welche es gibt.\n")
                       .arg(programFileName, read.wrong)
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return CommandLine::Wrong;
    }
    return CommandLine::Books;
}

QStringList booksNamed(const QStringList& arguments)
{
    return readCommandLine(arguments).books;
}

TForm1* livesUntilClosed(std::unique_ptr<TForm1> window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window.release();
}

TForm1* newWindow()
{
    return livesUntilClosed(std::make_unique<TForm1>());
}

std::vector<std::unique_ptr<TForm1>> openWindows(const QStringList& books)
{
    std::vector<std::unique_ptr<TForm1>> windows;
    const recovery::DraftFolder drafts(userfiles::userDataPath(userfiles::draftsFolder));
    bool lastTaken = true;
    // The last window tells why a draft could not be taken back.
    bool lastTells = false;
    for (auto& draft : drafts.claimOrphans()) {
        // A window left empty by a draft that could not be read takes the next one, and
        // tells of both.
        if (lastTaken)
            windows.push_back(std::make_unique<TForm1>());
        lastTaken = windows.back()->bookGuard().takeBack(std::move(draft));
        lastTells = !lastTaken;
    }
    // A window left empty by a draft takes the first book; one that a book could not be
    // opened in goes, unless it is the only one.
    for (const QString& path : books) {
        // Open already, named twice, or taken back from its draft.
        if (windowHolding(path))
            continue;
        if (lastTaken || windows.empty()) {
            windows.push_back(std::make_unique<TForm1>());
            lastTells = false;
        }
        lastTaken = windows.back()->openBook(path);
        // A window with nothing in it and nothing to tell goes, unless it is the only one.
        if (!lastTaken && windows.size() > 1 && !lastTells) {
            windows.pop_back();
            lastTaken = true;
        }
    }
    if (windows.empty())
        windows.push_back(std::make_unique<TForm1>());
    return windows;
}

void openHandedOver(const QStringList& books)
{
    if (books.isEmpty()) {
        bringForward(*newWindow());
        return;
    }
    for (const QString& path : books) {
        if (QWidget* holder = windowHolding(path)) {
            bringForward(*holder);
            continue;
        }
        auto window = std::make_unique<TForm1>();
        if (window->openBook(path))
            bringForward(*livesUntilClosed(std::move(window)));
    }
}

} // namespace bookwindow
