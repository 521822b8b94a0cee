// Renders the window as the README shows it, offscreen: a short book in the ten colours and
// the three faces; with "find", the find bar replacing a word; with "notice", the notice bar
// of a book brought back after a crash.
//   screenshots OUTPUT.png [dark|find|notice]     (the scale comes from QT_SCALE_FACTOR)
#include "bars/find_panel.h"
#include "bars/notice.h"
#include "editor/book_text_edit.h"
#include "spelling/spell_checker.h"
#include "window/Unit1.h"
#include "window/application_setup.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bookwindow::prepareApplication(application);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return 2;
    if (args.contains(QStringLiteral("dark"))) {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(dark);
    }
    TForm1 form;
    form.resize(736, 520);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QTextEdit* edit = form.RichEdit1;
    const auto type = [&](const QString& text) { edit->textCursor().insertText(text); };
    type(QStringLiteral("Das Buch der Wege\n"));
    edit->moveCursor(QTextCursor::Start);
    form.ToolButton3->trigger();
    form.ToolButton11->trigger();
    edit->moveCursor(QTextCursor::End);
    const QList<QAction*> colours = form.PopupMenu1->actions();
    const QStringList faces{QStringLiteral("Magic Cards"), QStringLiteral("Century Gothic"),
                            QStringLiteral("Ostrelan")};
    for (int i = 0; i < colours.size(); ++i) {
        type(QStringLiteral("%1 in %2: Grüße aus Vardenholm")
                 .arg(colours[i]->text().remove(QLatin1Char('&')), faces[i % 3]));
        colours[i]->trigger();
        (i % 3 == 0   ? form.ToolButton10
         : i % 3 == 1 ? form.ToolButton11
                      : form.ToolButton12)
            ->trigger();
        edit->moveCursor(QTextCursor::End);
        if (i + 1 < colours.size())
            type(QStringLiteral("\n"));
    }
    edit->moveCursor(QTextCursor::Start);
    // With the spelling marks, as a player sees the page once the dictionary is read.
    if (!QTest::qWaitFor([&form] { return form.spelling().hasDictionary(); }, 10000))
        std::fprintf(stderr, "no German dictionary: the page shows no spelling marks\n");
    if (args.contains(QStringLiteral("find"))) {
        form.Ersetzen1->trigger();
        bookwindow::FindPanel& bar = form.findPanel();
        bar.SearchText->setText(QStringLiteral("Grüße"));
        bar.ReplaceText->setText(QStringLiteral("Grüß Gott"));
        bar.findNext();
        bar.findNext();
    }
    if (args.contains(QStringLiteral("notice")))
        form.NoticeLine->tell(
            QStringLiteral("Das Buch wurde nach einem unerwarteten Ende wiederhergestellt."));
    QCoreApplication::processEvents();
    return form.grab().save(args[1]) ? 0 : 1;
}
