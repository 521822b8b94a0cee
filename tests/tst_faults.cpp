/*
 * Checks that an editing command which fails part way leaves the book as it was. A FailingSurface
 * is put between the window's commands and its real surface; one run without a failure counts the
 * operations, and the command is then run again with each operation failing in turn. After every
 * try the right message must have been shown and the HTML must be unchanged.
 */
#include "editor/book_text_edit.h"
#include "support/failing_surface.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/rich_edit_surface.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

// Needed for the data column and QFETCH, which carry the value by its meta type.
Q_DECLARE_METATYPE(FailingSurface::Failure)

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void failureAnywhereInACommandLosesNothing_data();
    void failureAnywhereInACommandLosesNothing();
};

void TestFaults::failureAnywhereInACommandLosesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<FailingSurface::Failure>("failure");
    QTest::addColumn<QString>("message");
    const QString error = QStringLiteral("Der Editor hat den Befehl nicht ausgeführt.");
    const QString memory = QStringLiteral("Nicht genügend Arbeitsspeicher");
    // Five commands with two kinds of failure each make ten rows.
    for (const char* command :
         {"ToolButton17", "ToolButton11", "Rot1", "ToolButton3", "ToolButton5"}) {
        QTest::addRow("%s, error", command) << command << FailingSurface::Failure::Error << error;
        QTest::addRow("%s, out of memory", command)
            << command << FailingSurface::Failure::OutOfMemory << memory;
    }
}

void TestFaults::failureAnywhereInACommandLosesNothing()
{
    QFETCH(QString, command);
    QFETCH(FailingSurface::Failure, failure);
    QFETCH(QString, message);

    TForm1 form;
    QVERIFY(showActive(form));
    FailingSurface failing(form.surface());
    form.setCommandSurface(failing);
    QTest::keyClicks(form.RichEdit1, QStringLiteral("Erster Absatz"));
    QTest::keyClick(form.RichEdit1, Qt::Key_Return);
    QTest::keyClicks(form.RichEdit1, QStringLiteral("Zweiter Absatz"));
    form.RichEdit1->moveCursor(QTextCursor::Start);
    QAction* action = form.findChild<QAction*>(command);
    QVERIFY(action);

    // How many operations the command makes when nothing fails.
    failing.failAt(0, failure);
    action->trigger(); // a box would block here

    const int operations = failing.operations();
    QVERIFY(operations > 0);

    for (int at = 1; at <= operations; ++at) {
        // Each try from the same place: a command ended early leaves its selection behind.
        form.RichEdit1->moveCursor(QTextCursor::Start);
        // Taken anew in each round: the counting run has already applied the command, so the book
        // isn't the plain text typed above.
        const QString before = form.RichEdit1->toHtml();
        failing.failAt(at, failure);
        QString shown;
        // The message box is modal and holds up trigger(), so the answer must be queued
        // beforehand; it runs in the box's own event loop. If no box comes up, `shown` stays empty
        // and the check fails.
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->windowTitle() + QLatin1Char('|') + box->text();
                box->accept();
            }
        });
        action->trigger();
        QVERIFY2(shown.startsWith(QStringLiteral("Fehler|") + message),
                 qPrintable(QStringLiteral("at %1: %2").arg(at).arg(shown)));
        QVERIFY2(form.RichEdit1->toHtml() == before, qPrintable(QStringLiteral("at %1").arg(at)));
        QVERIFY(form.surface().wordWrap());
    }

    // And the editor goes on working.
    failing.failAt(0, failure);
    form.RichEdit1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.RichEdit1, QStringLiteral("."));
    QVERIFY(form.RichEdit1->toPlainText().endsWith(QStringLiteral("Zweiter Absatz.")));
    form.Exportieren1->trigger();
    QVERIFY(form.Memo1()->markup().contains(QStringLiteral("Zweiter Absatz.")));
}

BUCH_TEST_MAIN(TestFaults)

#include "tst_faults.moc"
