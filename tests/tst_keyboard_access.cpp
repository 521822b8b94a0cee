// Every command without a mouse: the menus by keyboard alone, and the toolbar and menus
// through the accessibility interface that screen readers use.
#include "editor/book_text_edit.h"
#include "support/expected_markup.h"
#include "support/questions.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "window/Unit1.h"
#include "window/status_text.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// Returns the interface Qt keeps for the object, or null when there is none. Qt's cache owns it,
// so callers must not delete it.
QAccessibleInterface* accessibleOf(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face;
}

// Does the named action as a screen reader would, through the action interface and not through the
// QAction. A failed QVERIFY records the failure but returns from this helper only, so the calling
// test goes on with its next statement.
void doAccessibleAction(QAccessibleInterface* face, const QString& name)
{
    QVERIFY(face);
    QAccessibleActionInterface* actions = face->actionInterface();
    QVERIFY(actions);
    // doAction() returns nothing, so an action that isn't offered would go unnoticed without this
    // check. The failure message lists the names on offer.
    QVERIFY2(actions->actionNames().contains(name), qPrintable(actions->actionNames().join(',')));
    actions->doAction(name);
}

// The accessible child of a menu that stands for `action`.
QAccessibleInterface* menuItem(QMenu* menu, QAction* action)
{
    // Null comes back when the menu has no interface or when no child bears the name. If two items
    // share a name, the first one is returned.
    QAccessibleInterface* face = accessibleOf(menu);
    // The action's text marks its access letter with an ampersand and the accessible name doesn't,
    // so "&Rot" has to be looked up as "Rot".
    const QString name = QString(action->text()).remove(QLatin1Char('&'));
    for (int i = 0; face && i < face->childCount(); ++i)
        if (face->child(i)->text(QAccessible::Name) == name)
            return face->child(i);
    return nullptr;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row where a _data()
// table exists, so every test starts with a new window holding the same text.
class TestKeyboardAccess : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void toolbarActionsDoWhatAClickDoes_data();
    void toolbarActionsDoWhatAClickDoes();
    void colourButtonOpensItsMenuAndEveryItemColours();
    void namesAndDescriptions();
    void statusLineIsRead();
    void f10AndAltReachTheMenuBar();
    void quitByAccessLetters();
    void everyFormatItemByKeyboard_data();
    void everyFormatItemByKeyboard();
    void menuItemsShareTheButtonsState();
    void readersPressNeverWaitsOnAQuestion();

private:
    [[nodiscard]] QString exported();
    // Lives from init() to cleanup(). quitByAccessLetters() puts a second window in it halfway,
    // and the rest of that test works on the new one.
    std::unique_ptr<TForm1> form;
};

void TestKeyboardAccess::init()
{
    // The clipboard outlives the window. Emptied here, it can't satisfy a later comparison with
    // markup that an earlier row copied.
    QApplication::clipboard()->clear();
    form = openWindow();
    QVERIFY(form);
    // Leaves the caret behind the four letters, in column 5, which the status line and image tests
    // count on. It also leaves unsaved text, so quitting asks a question.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Held"));
}

void TestKeyboardAccess::cleanup()
{
    form.reset();
}

QString TestKeyboardAccess::exported()
{
    // Reading the markup has a side effect, as it runs the export command first. Inside
    // QTRY_COMPARE the call is repeated on each try, so the book is exported anew until it has the
    // expected format.
    form->Exportieren1->trigger();
    return form->Memo1()->markup();
}

// A toolbar button, the accessibility action done on it, and the markup of "Held" after it
// (empty: not checked); then the buttons that must be down.
void TestKeyboardAccess::toolbarActionsDoWhatAClickDoes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QStringList>("down");
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    // None of the rows changes the colour, so it is fixed at 000000 and a row gives only alignment
    // and face.
    const auto line = [](const char* align, const char* face) {
        return expected::withCrLf({expected::line(align, "000000", face, "Held")});
    };
    // A new window has ToolButton1 (left) and ToolButton10 (Magic Cards) down. An alignment row
    // swaps the first and leaves the second, so centre gives ToolButton3 and ToolButton10. The
    // names must stand in the toolbar's order, because the test collects them that way.
    QTest::newRow("centre, toggle") << "ToolButton3" << toggle << line("CENTER", "Magic Cards")
                                    << QStringList{"ToolButton3", "ToolButton10"};
    QTest::newRow("right, press") << "ToolButton4" << press << line("RIGHT", "Magic Cards")
                                  << QStringList{"ToolButton4", "ToolButton10"};
    QTest::newRow("left again, toggle") << "ToolButton1" << toggle << line("LEFT", "Magic Cards")
                                        << QStringList{"ToolButton1", "ToolButton10"};
    // Right after a face command the group shows the new face.
    QTest::newRow("Century Gothic, toggle")
        << "ToolButton11" << toggle << line("LEFT", "Century Gothic")
        << QStringList{"ToolButton1", "ToolButton11"};
    QTest::newRow("Ostrelan, press") << "ToolButton12" << press << line("LEFT", "Ostrelan")
                                     << QStringList{"ToolButton1", "ToolButton12"};
    QTest::newRow("export, toggle") << "ToolButton17" << toggle << line("LEFT", "Magic Cards")
                                    << QStringList{"ToolButton1", "ToolButton10", "ToolButton17"};
    QTest::newRow("image, press") << "ToolButton5" << press << QString()
                                  << QStringList{"ToolButton1", "ToolButton10"};
    QTest::newRow("help, toggle") << "ToolButton7" << toggle << QString()
                                  << QStringList{"ToolButton1", "ToolButton10", "ToolButton7"};
}

void TestKeyboardAccess::toolbarActionsDoWhatAClickDoes()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, markup);
    QFETCH(QStringList, down);
    // Left is down from the start, so without going to centre first this row would pass even if
    // the button did nothing.
    if (button == "ToolButton1")
        form->ToolButton3->trigger();
    auto* target = form->findChild<QAction*>(button);
    QVERIFY(target);
    // The action is done on the button the toolbar made for the QAction. Calling trigger() on the
    // QAction would bypass the accessible layer under test.
    QWidget* widget = form->ToolBar1->widgetForAction(target);
    doAccessibleAction(accessibleOf(widget), action);

    // Collected before exported() is called below, since that runs a command of its own.
    QStringList isDown;
    for (QAction* a : form->ToolBar1->actions())
        if (a->isChecked())
            isDown << a->objectName();
    QCOMPARE(isDown, down);
    // What the screen reader is told matches what is true.
    QCOMPARE(bool(accessibleOf(widget)->state().checked), target->isChecked());

    // Three buttons do more than format the line and get their own checks. ToolButton17 must show
    // the markup and copy it, and ToolButton16 must bring the text back.
    if (button == "ToolButton17") {
        QVERIFY(form->Memo1()->isVisible());
        QCOMPARE(QApplication::clipboard()->text(), markup);
        doAccessibleAction(accessibleOf(form->ToolBar1->widgetForAction(form->ToolButton16)),
                           action);
        QVERIFY(form->Memo1()->isHidden());
        QVERIFY(form->ToolButton16->isChecked());
    } else if (button == "ToolButton5") {
        // The caret still stands behind "Held", so the tag lands at the end.
        QCOMPARE(form->RichEdit1->toPlainText(), "Held" + expected::imageTag);
    } else if (button == "ToolButton7") {
        QVERIFY(form->RichEdit2()->isVisible());
        // The same action on the same button must hide the help again.
        doAccessibleAction(accessibleOf(widget), action);
        QVERIFY(form->RichEdit2()->isHidden());
        QVERIFY(!form->ToolButton7->isChecked());
    } else {
        QCOMPARE(exported(), markup);
    }
}

// Opens the colour menu from its button and picks one item from inside the menu's loop, then
// presses the ten items one after another without opening the menu.
void TestKeyboardAccess::colourButtonOpensItsMenuAndEveryItemColours()
{
    QWidget* button = form->ToolBar1->widgetForAction(form->ToolButton14);
    QAccessibleInterface* face = accessibleOf(button);
    QCOMPARE(face->role(), QAccessible::ButtonMenu);
    // The menu runs a loop of its own: the screen reader's next step comes from inside it.
    bool sawMenu = false;
    // Declared after sawMenu so that it is destroyed first, as its handler holds references to
    // both.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!form->PopupMenu1->isVisible())
            return;
        sawMenu = true;
        // Stopped before the item is pressed, so a further timeout can't press it a second time.
        poll.stop();
        doAccessibleAction(menuItem(form->PopupMenu1, form->Rot1),
                           QAccessibleActionInterface::pressAction());
        // Closing the menu ends its loop, so that the call that opened it can return. This line is
        // reached even when a check inside doAccessibleAction() fails.
        form->PopupMenu1->close();
    });
    // Must be running before the menu opens, because the next call may not return until the menu
    // is closed.
    poll.start(10);
    doAccessibleAction(face, QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(sawMenu);
    QTRY_VERIFY(!form->PopupMenu1->isVisible());
    // A menu item's command runs from the event loop, once the reader's call has returned.
    QTRY_COMPARE(exported(),
                 expected::withCrLf({expected::line("LEFT", "FF0000", "Magic Cards", "Held")}));

    // Every item of the menu, activated through the accessibility interface.
    const char* tokens[] = {"000000", "808080", "CCCCCC", "FFFFFF", "FF0000",
                            "FFFF00", "00FF00", "00FFFF", "0000FF", "FF00FF"};
    const QList<QAction*> items = form->PopupMenu1->actions();
    // tokens is indexed by the item's position, so its ten entries must match the menu in number
    // and order: items[4] has to give FF0000. A longer menu would read past the array.
    QCOMPARE(items.size(), 10);
    for (int i = 0; i < items.size(); ++i) {
        doAccessibleAction(menuItem(form->PopupMenu1, items[i]),
                           QAccessibleActionInterface::pressAction());
        // The command runs later, so the first tries may still see the previous colour.
        // Neighbouring tokens differ, and the step above left FF0000 before the first 000000, so
        // an item that does nothing can't pass.
        QTRY_COMPARE(exported(), expected::withCrLf(
                                     {expected::line("LEFT", tokens[i], "Magic Cards", "Held")}));
    }
}

void TestKeyboardAccess::namesAndDescriptions()
{
    // Both lists follow the toolbar's order, so entries at the same place belong together: "Links"
    // is described as "Linksbündig".
    const QStringList names{"Links",          "Zentriert",   "Rechts",       "Magic Cards",
                            "Century Gothic", "Ostrelan",    "Farbe wählen", "Bild einbinden",
                            "Bearbeiten",     "Exportieren", "ToolButton7"};
    const QStringList descriptions{"Linksbündig",
                                   "Zentriert",
                                   "Rechtsbündig",
                                   "Schriftart Magic Cards",
                                   "Schriftart Century Gothic",
                                   "Schriftart Ostrelan",
                                   "Farbe wählen",
                                   "Bild einfügen",
                                   "Buch bearbeiten",
                                   "Quelltext anzeigen und in die Zwischenablage kopieren",
                                   "Hilfe anzeigen/ausblenden"};
    QStringList readNames;
    QStringList readDescriptions;
    for (QAction* a : form->ToolBar1->actions()) {
        auto* button = qobject_cast<QToolButton*>(form->ToolBar1->widgetForAction(a));
        // A separator's widget is no QToolButton and has no name to read.
        if (!button)
            continue;
        readNames << accessibleOf(button)->text(QAccessible::Name);
        readDescriptions << accessibleOf(button)->text(QAccessible::Description);
        // An ampersand in a button's text would give the button an Alt shortcut of its own, beside
        // the access letters of the menus.
        QVERIFY(button->shortcut().isEmpty());
    }
    QCOMPARE(readNames, names);
    QCOMPARE(readDescriptions, descriptions);
    // ToolButton11 is one QAction shown in both places, so the menu must read out the same name
    // and description as the button.
    QCOMPARE(menuItem(form->Format1, form->ToolButton11)->text(QAccessible::Name),
             QStringLiteral("Century Gothic"));
    QCOMPARE(menuItem(form->Format1, form->ToolButton11)->text(QAccessible::Description),
             QStringLiteral("Schriftart Century Gothic"));
}

void TestKeyboardAccess::statusLineIsRead()
{
    // The panel is a label: it reports each new text to the accessibility bus itself.
    QTest::keyClick(form->RichEdit1, Qt::Key_Left);
    QAccessibleInterface* panel = accessibleOf(form->StatusPanel);
    // Columns count from 1: behind "Held" the caret is in column 5, and one step left makes it 4.
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Zeile: 1, Spalte: 4"));
    QCOMPARE(panel->parent()->role(), QAccessible::StatusBar);
}

void TestKeyboardAccess::f10AndAltReachTheMenuBar()
{
    // F10 opens the first menu; Escape closes it and leaves the bar highlighted, a second
    // Escape gives the focus back to the text.
    QTest::keyClick(form->RichEdit1, Qt::Key_F10);
    QTRY_VERIFY(form->Datei1->isVisible());
    // The key goes to the menu itself, since an open popup takes the keyboard from the text.
    QTest::keyClick(form->Datei1, Qt::Key_Escape);
    QTRY_VERIFY(!form->Datei1->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->MainMenu1);
    QTest::keyClick(form->MainMenu1, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), form->RichEdit1);

    // A lone Alt, as the window system delivers it: the key's own modifier set on the press
    // only (QTest would press Alt once for the modifier and once as the key).
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    // sendEvent() delivers at once and doesn't take ownership, so events on the stack will do.
    // postEvent() would need them on the heap.
    for (QKeyEvent* event : {&override, &press, &release})
        QApplication::sendEvent(form->RichEdit1, event);
    QCOMPARE(QApplication::focusWidget(), form->MainMenu1);
    // After Alt the first title is the active one. Right moves on to the next title, and Down
    // opens its menu.
    QCOMPARE(form->MainMenu1->activeAction(), form->Datei1->menuAction());
    QTest::keyClick(form->MainMenu1, Qt::Key_Right);
    QCOMPARE(form->MainMenu1->activeAction(), form->Format1->menuAction());
    QTest::keyClick(form->MainMenu1, Qt::Key_Down);
    QTRY_VERIFY(form->Format1->isVisible());
    QTest::keyClick(form->Format1, Qt::Key_Escape);
    QTest::keyClick(form->MainMenu1, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), form->RichEdit1);
    // None of the keys may have ended up in the text.
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Held"));
}

void TestKeyboardAccess::quitByAccessLetters()
{
    // Alt+D opens "Datei", "B" is "Beenden".
    QTest::keyClick(form->RichEdit1, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(form->Datei1->isVisible());
    {
        // In place before the key is sent, because the question comes up while the quit command
        // runs. The block ends its life before the second window opens.
        QuestionAnswerer discard(QMessageBox::Discard); // "Held" was never exported
        QTest::keyClick(form->Datei1, Qt::Key_B);
        QTRY_VERIFY(!form->isVisible());
    }

    // F10, then up from the top to the last item, Return.
    form = openWindow();
    // The assignment drops the first window only after openWindow() has made the second. Nothing
    // is typed into this one, so it must quit without a question and no QuestionAnswerer is set
    // up.
    QVERIFY(form);
    QTest::keyClick(form->RichEdit1, Qt::Key_F10);
    QTRY_VERIFY(form->Datei1->isVisible());
    QTest::keyClick(form->Datei1, Qt::Key_Up);
    // Up from the first entry wraps round to the last. The check makes sure that Return won't run
    // some other command.
    QCOMPARE(form->Datei1->activeAction(), form->Beenden1);
    QTest::keyClick(form->Datei1, Qt::Key_Return);
    QTRY_VERIFY(!form->isVisible());
}

// The letters typed after Alt+F (Format), and the markup of "Held" afterwards.
void TestKeyboardAccess::everyFormatItemByKeyboard_data()
{
    // A row that ends on a default has to leave it first: "rl" goes right and then left, "om" sets
    // Ostrelan and then Magic Cards. With "l" or "m" alone the row would pass even if the letter
    // did nothing.
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("line");
    QTest::newRow("Zentriert") << "z" << expected::line("CENTER", "000000", "Magic Cards", "Held");
    QTest::newRow("Rechts") << "r" << expected::line("RIGHT", "000000", "Magic Cards", "Held");
    QTest::newRow("Links") << "rl" << expected::line("LEFT", "000000", "Magic Cards", "Held");
    QTest::newRow("Century Gothic")
        << "c" << expected::line("LEFT", "000000", "Century Gothic", "Held");
    QTest::newRow("Ostrelan") << "o" << expected::line("LEFT", "000000", "Ostrelan", "Held");
    QTest::newRow("Magic Cards") << "om" << expected::line("LEFT", "000000", "Magic Cards", "Held");
    QTest::newRow("Bild einbinden")
        << "i" << expected::line("LEFT", "000000", "Magic Cards", "Held" + expected::imageTag);
    // A letter can mean one thing in the menu and another in the submenu: "r" alone aligns right,
    // while "fr" opens the colours and picks FF0000.
    const char* colours[][2] = {{"s", "000000"}, {"d", "808080"}, {"h", "CCCCCC"}, {"w", "FFFFFF"},
                                {"r", "FF0000"}, {"g", "FFFF00"}, {"n", "00FF00"}, {"c", "00FFFF"},
                                {"b", "0000FF"}, {"v", "FF00FF"}};
    for (const auto& [letter, token] : colours)
        QTest::addRow("Farbe %s", token) << QStringLiteral("f%1").arg(QLatin1String(letter))
                                         << expected::line("LEFT", token, "Magic Cards", "Held");
}

void TestKeyboardAccess::everyFormatItemByKeyboard()
{
    QFETCH(QString, letters);
    QFETCH(QString, line);
    // Each letter of a two-letter step after its own Alt+F, but the colours' submenu.
    const bool colour = letters.startsWith('f');
    for (int i = 0; i < letters.size(); ++i) {
        // For "rl" both rounds press Alt+F, as choosing "r" closes the menu. For "fr" only the
        // first one does, because the submenu is still open for the second letter.
        if (i == 0 || !colour) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY(form->Format1->isVisible());
        }
        // Asked for anew in each round, because the topmost popup changes: for "fr" it is Format1
        // at the "f" and PopupMenu1 at the "r".
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QTest::keyClicks(menu, letters.mid(i, 1));
        // Without this wait the second letter could still go to Format1, where it may stand for
        // another command.
        if (colour && i == 0)
            QTRY_VERIFY(form->PopupMenu1->isVisible());
    }
    // The shortcut below goes to the widget with the focus, so the menus must be gone first.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(form->RichEdit1->toPlainText().size() > 0, true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    // The whole export is compared, so a letter that slipped into the text would show up here too.
    QCOMPARE(QApplication::clipboard()->text(), expected::withCrLf({line}));
}

void TestKeyboardAccess::menuItemsShareTheButtonsState()
{
    // Menu and toolbar hold the same QAction, so its checked state needs no copying between them.
    QVERIFY(form->Format1->actions().contains(form->ToolButton3));
    form->ToolButton3->trigger();
    QVERIFY(form->ToolButton3->isChecked());
    QVERIFY(!form->ToolButton1->isChecked());
    // widgetForAction() returns a plain QWidget, so the state is read as a property to do without
    // a cast.
    QVERIFY(form->ToolBar1->widgetForAction(form->ToolButton3)->property("checked").toBool());
    // The help item and the help button follow each other.
    form->HilfeAnzeigen1->trigger();
    QVERIFY(form->ToolButton7->isChecked());
    QVERIFY(form->RichEdit2()->isVisible());
    // HilfeAnzeigen1 and ToolButton7 are two separate actions, so both directions are tried: the
    // menu item switched the help on, and the click on the button must switch it off and uncheck
    // the item.
    QTest::mouseClick(form->ToolBar1->widgetForAction(form->ToolButton7), Qt::LeftButton);
    QVERIFY(!form->HilfeAnzeigen1->isChecked());
    QVERIFY(form->RichEdit2()->isHidden());
}

void TestKeyboardAccess::readersPressNeverWaitsOnAQuestion()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("ungesichert"));
    QuestionAnswerer cancel(QMessageBox::Cancel);
    // The press returns at once; the question comes after, from the event loop.
    doAccessibleAction(menuItem(form->Datei1, form->Beenden1),
                       QAccessibleActionInterface::pressAction());
    // These two checks must come straight after the press, because QTRY_VERIFY below runs the
    // event loop and with it the question.
    QVERIFY(cancel.asked.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY(!cancel.asked.isEmpty());
    // Cancel must leave the window open and the text as it was.
    QVERIFY(form->isVisible());
    QVERIFY(form->RichEdit1->toPlainText().endsWith(QStringLiteral("ungesichert")));
}

BUCH_TEST_MAIN(TestKeyboardAccess)

#include "tst_keyboard_access.moc"
