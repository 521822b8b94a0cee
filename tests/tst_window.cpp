/*
 * Drives the main window as a user would, with keys, toolbar clicks and menu commands, and checks
 * its layout, its three views and its question on closing. The editor fills the area between the
 * bars, and the export view and the help view are laid over it, so a view can be visible and still
 * be covered. Most checks therefore ask which view is on top and has the focus, and whether the
 * book changed. Message boxes and menus run their own event loop, so their answer has to be
 * prepared before they open.
 */
#include "editor/book_text_edit.h"
#include "editor/command_state.h"
#include "support/questions.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/rich_edit_surface.h"
#include "window/Unit1.h"
#include "window/handler_guard.h"
#include "window/status_text.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <memory>

namespace {

// The exact text the image button inserts; imageTagInsertion() also uses its length to find the
// caret.
const QString tag = QStringLiteral(R"(<IMG SRC="test.tga" WIDTH="128" HEIGHT="128">)");

void click(TForm1& form, QAction* button)
{
    // Clicks the real button instead of triggering the action, so that the button's own handling
    // of a press, with its checked state, takes part.
    QWidget* widget = form.ToolBar1->widgetForAction(button);
    // A failure leaves this helper, while the calling test goes on.
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsEmptyFocusedAndLeftInMagicCards();
    void toolbarLayout();
    void menusAndShortcutNames();
    void helpText();
    void viewStates_data();
    void viewStates();
    void shortcutsActInEveryViewAndAreNeverTyped();
    void groupRules();
    void exportButtonDownStillExports();
    void colourMenuClosedWithoutChoiceChangesNothing();
    void imageTagInsertion_data();
    void imageTagInsertion();
    void imageTagWhileTheExportCoversTheEditor();
    void tabMovesAmongVisibleViews();
    void keysGoToTheViewOnTop_data();
    void keysGoToTheViewOnTop();
    void commandsBringTheBookBackFirst();
    void viewsFillTheRectangleOnResize();
    void failureIsShownAndTheWindowGoesOn();
    void quitAsksOnlyWhenUnexportedWorkWouldBeLost();
    void exportedBookClosesWithoutAQuestion_data();
    void exportedBookClosesWithoutAQuestion();

private:
    // A new window for each run; the test of quitting replaces it halfway.
    std::unique_ptr<TForm1> form;
};

void TestWindow::init()
{
    // Text left from an earlier run must not pass for an export.
    QApplication::clipboard()->clear();
    form = openWindow();
    QVERIFY(form);
}

void TestWindow::cleanup()
{
    // Destroying a widget sends no close event, so unexported text raises no question here.
    form.reset();
}

void TestWindow::startsEmptyFocusedAndLeftInMagicCards()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Vardenholm Bucheditor"));
    QCOMPARE(form->RichEdit1->toPlainText(), QString());
    QVERIFY(form->RichEdit1->isVisible());
    // Asks whether the view itself was hidden. A view that is just covered by another is not
    // hidden, a difference the tests below rely on.
    QVERIFY(form->Memo1()->isHidden());
    QVERIFY(form->RichEdit2()->isHidden());
    // The focus arrives once the window system has activated the window.
    QTRY_COMPARE(QApplication::focusWidget(), form->RichEdit1);
    QCOMPARE(form->StatusPanel->text(), QStringLiteral("Zeile: 0 Spalte: 0"));

    // Collects the pressed buttons in toolbar order. There must be exactly two, one for the
    // alignment and one for the face.
    QList<QAction*> down;
    for (QAction* a : form->ToolBar1->actions())
        if (a->isChecked())
            down << a;
    QCOMPARE(down, (QList<QAction*>{form->ToolButton1, form->ToolButton10}));
    QCOMPARE(form->RichEdit1->font().family(), QStringLiteral("Magic Cards"));
    QCOMPARE(form->RichEdit1->font().pointSize(), 16);
    // The book is shaped as the game shapes it, though the window's own lines are not.
    QVERIFY(form->MainMenu1->font().styleStrategy() & QFont::PreferNoShaping);
    // The flag must be missing from the document's own font; the menu's font, which has it, says
    // nothing about the text.
    QVERIFY(!(form->RichEdit1->document()->defaultFont().styleStrategy() & QFont::PreferNoShaping));
    QVERIFY(!form->windowIcon().isNull());
}

void TestWindow::toolbarLayout()
{
    // By position, not by number: 17 actions, of which 11 are buttons and 6 separators.
    const QList<QAction*> expected{form->ToolButton2,  form->ToolButton1,  form->ToolButton3,
                                   form->ToolButton4,  form->ToolButton9,  form->ToolButton10,
                                   form->ToolButton11, form->ToolButton12, form->ToolButton13,
                                   form->ToolButton14, form->ToolButton6,  form->ToolButton5,
                                   form->ToolButton15, form->ToolButton16, form->ToolButton17,
                                   form->ToolButton18, form->ToolButton7};
    QCOMPARE(form->ToolBar1->actions(), expected);
    // From left to right; the first gap is narrower than the others.
    const QList<int> separatorWidths{8, 23, 23, 23, 23, 23};
    QList<int> widths;
    for (QAction* a : expected) {
        QWidget* w = form->ToolBar1->widgetForAction(a);
        // A separator has another kind of widget, so this cast tells the two apart.
        if (qobject_cast<QToolButton*>(w)) {
            QCOMPARE(w->size(), QSize(23, 22));
            // The hint is stored, never shown.
            QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
            // Delivered at once, without waiting for the mouse to rest, so the next line can
            // already see whether a hint came up.
            QCoreApplication::sendEvent(w, &tip);
            QVERIFY(!QToolTip::isVisible());
            QVERIFY(!a->icon().isNull());
        } else {
            widths << w->width();
        }
    }
    QCOMPARE(widths, separatorWidths);
    // More images than the toolbar's eleven buttons.
    QCOMPARE(form->ImageList1.size(), 14);
    for (const QIcon& icon : form->ImageList1)
        QVERIFY(!icon.pixmap(16, 16).isNull());
    // The hint can be read from the action even though no tooltip appears.
    QCOMPARE(bookwindow::hintOf(form->ToolButton17),
             QStringLiteral("Quelltext anzeigen und in die Zwischenablage kopieren"));
    QCOMPARE(form->ToolBar1->height(), 28);
}

void TestWindow::menusAndShortcutNames()
{
    // Captions as the menus show them; "&" marks the access letter.
    const auto shown = [](const QString& text) { return QString(text).remove(QLatin1Char('&')); };
    QCOMPARE(form->MainMenu1->actions().first(), form->Datei1->menuAction());
    QCOMPARE(shown(form->Datei1->title()), QStringLiteral("Datei"));
    // The "&" is kept in this list, so the access letters are checked as well; separators appear
    // as "-".
    QStringList items;
    for (QAction* a : form->Datei1->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList{"&Neu", "Ö&ffnen...", "&Zuletzt geöffnet", "-", "&Speichern",
                                 "Speichern &unter...", "-", "&Fassung festhalten...",
                                 "Fassun&gen...", "-", "&Exportieren", "Be&arbeiten", "&Beenden"}));
    // A submenu stands in its parent's list as its menu action, so it takes a place like any other
    // item.
    QCOMPARE(form->Datei1->actions().at(2), form->Zuletztgeffnet1->menuAction());
    // The native form is translated: "Strg" and "Umschalt" appear only with Qt's German
    // translation in use.
    const auto keys = [](QAction* a) { return a->shortcut().toString(QKeySequence::NativeText); };
    QCOMPARE((QStringList{keys(form->Neu1), keys(form->ffnen1), keys(form->Speichern1),
                          keys(form->Speichernunter1), keys(form->Exportieren1)}),
             (QStringList{"Strg+N", "Strg+O", "Strg+S", "Strg+Umschalt+S", "Strg+E"}));
    // Not on the toolbar: its diskette is the export's.
    for (QAction* a : {form->Neu1, form->ffnen1, form->Speichern1, form->Speichernunter1})
        QVERIFY(!form->ToolBar1->actions().contains(a));
    QCOMPARE(form->Bearbeiten1->shortcut().toString(QKeySequence::NativeText),
             QStringLiteral("Strg+B"));
    QVERIFY(form->Beenden1->shortcut().isEmpty());

    QStringList captions;
    for (QAction* a : form->PopupMenu1->actions())
        captions << shown(a->text());
    // The menu order, compared without access letters.
    QCOMPARE(captions, (QStringList{"Schwarz", "Dunkelgrau", "Hellgrau", "Weiß", "Rot", "Gelb",
                                    "Grün", "Cyan", "Blau", "Violett"}));
    // The toolbar's buttons have no keys of their own.
    for (QAction* a : form->ToolBar1->actions())
        QVERIFY(a->shortcut().isEmpty());
}

void TestWindow::helpText()
{
    // One element for each paragraph, so the numbers below are paragraph numbers counted from 0.
    const QStringList lines = form->RichEdit2()->toPlainText().split(QLatin1Char('\n'));
    // The eleven lines it always had, then what the editor has learnt since.
    QVERIFY(lines.size() > 12);
    QCOMPARE(lines[0], QStringLiteral("Vardenholm Bucheditor"));
    QCOMPARE(lines[1], QString());
    // The blank at the end belongs to the text: the sentence goes on in the next line.
    QVERIFY(lines[3].endsWith(QStringLiteral("Alle drei sind auf ")));
    QCOMPARE(lines[4], QStringLiteral("der Vardenholm-CD zu finden."));
    QVERIFY(lines[5].endsWith(QStringLiteral("Diesen kann man ")));
    QCOMPARE(lines[6], QStringLiteral("dann mit Strg+V in das Baumeld einfügen."));
    QCOMPARE(lines[7], QString());
    QCOMPARE(lines[10], QStringLiteral("Benutzung auf eigenes Risiko."));
    QCOMPARE(lines[11], QString());
    // Joined into one string, so these topics may stand in whichever line.
    QVERIFY(lines.join(u' ').contains(QStringLiteral("Suchen und Ersetzen")));
    QVERIFY(lines.join(u' ').contains(QStringLiteral("Rechtschreibung")));
    QVERIFY(lines.join(u' ').contains(QStringLiteral("Absturz")));
    QVERIFY(form->RichEdit2()->isReadOnly());
}

// Each step, then whether the export view and the help view are visible afterwards.
void TestWindow::viewStates_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("exportShown");
    QTest::addColumn<bool>("helpShown");
    QTest::newRow("start") << QStringList{} << false << false;
    QTest::newRow("Ctrl+E") << QStringList{"ctrl+e"} << true << false;
    QTest::newRow("menu export") << QStringList{"menu export"} << true << false;
    QTest::newRow("export button") << QStringList{"export button"} << true << false;
    QTest::newRow("Ctrl+B") << QStringList{"ctrl+e", "ctrl+b"} << false << false;
    QTest::newRow("menu edit") << QStringList{"ctrl+e", "menu edit"} << false << false;
    QTest::newRow("edit button") << QStringList{"ctrl+e", "edit button"} << false << false;
    QTest::newRow("help on") << QStringList{"help"} << false << true;
    QTest::newRow("help off") << QStringList{"help", "help"} << false << false;
    // Exporting under the open help shows the export view but leaves the help on top.
    QTest::newRow("export under help") << QStringList{"help", "ctrl+e"} << true << true;
    // Closing the help uncovers the export view, which was made visible beneath it.
    QTest::newRow("help off reveals export")
        << QStringList{"help", "ctrl+e", "help"} << true << false;
    // The help stays open; what goes away is the export view under it.
    QTest::newRow("Ctrl+B under help") << QStringList{"ctrl+e", "help", "ctrl+b"} << false << true;
    QTest::newRow("export twice") << QStringList{"ctrl+e", "ctrl+e"} << true << false;
}

void TestWindow::viewStates()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, exportShown);
    QFETCH(bool, helpShown);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Text"));
    // Keys go to the widget that has the focus at that moment, because the earlier steps may have
    // moved it to another view.
    for (const QString& step : steps) {
        if (step == "ctrl+e")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        else if (step == "ctrl+b")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
        else if (step == "menu export")
            form->Exportieren1->trigger();
        else if (step == "menu edit")
            form->Bearbeiten1->trigger();
        else if (step == "export button")
            click(*form, form->ToolButton17);
        else if (step == "edit button")
            click(*form, form->ToolButton16);
        else if (step == "help")
            click(*form, form->ToolButton7);
    }
    // True for a view under the help too, which is why isHidden() is asked here and the topmost
    // view is checked separately.
    QCOMPARE(!form->Memo1()->isHidden(), exportShown);
    QCOMPARE(!form->RichEdit2()->isHidden(), helpShown);
    // The editor is covered by the other views, not hidden for them.
    QVERIFY(form->RichEdit1->isVisible());
    QCOMPARE(form->RichEdit2()->isVisible(), form->ToolButton7->isChecked());
    // On top is what the user sees, whichever of the views was shown first.
    QCoreApplication::processEvents();
    // The order of covering: help before export, export before the editor.
    QWidget* seen = helpShown     ? form->RichEdit2()
                    : exportShown ? static_cast<QWidget*>(form->Memo1())
                                  : form->RichEdit1;
    // Looks up the widget at the middle of the view, in window coordinates. The deepest child is
    // returned, often the viewport inside the view, hence the ancestor check that follows.
    QWidget* atCentre = form->childAt(seen->mapTo(form.get(), seen->rect().center()));
    QVERIFY(atCentre == seen || seen->isAncestorOf(atCentre));
    const bool byButton = steps.contains("export button") || steps.contains("edit button");
    // The button rows are left out because a click does press a view button.
    if (steps.contains("ctrl+e") && !byButton) {
        const QString markup =
            QStringLiteral(R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">)"
                           R"(Text</FONT></DIV><BR>)"
                           "\r\n");
        // Holds after returning to the editor too: hiding the export view does not empty it.
        QCOMPARE(form->Memo1()->markup(), markup);
        QCOMPARE(QApplication::clipboard()->text(), markup);
        // Menu and shortcut leave the view buttons alone.
        QVERIFY(!form->ToolButton16->isChecked());
        QVERIFY(!form->ToolButton17->isChecked());
    }
    // None of the shortcuts may have left a letter in the book.
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Text"));
}

void TestWindow::shortcutsActInEveryViewAndAreNeverTyped()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("ab"));
    QTest::keyClick(form->RichEdit1, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(form->Memo1()->isVisible());

    click(*form, form->ToolButton7);
    // Each round starts with the export view shown, as the last Ctrl+E left it.
    for (QWidget* view :
         {static_cast<QWidget*>(form->Memo1()), static_cast<QWidget*>(form->RichEdit2()),
          static_cast<QWidget*>(form->RichEdit1)}) {
        // Set anew each time, because the commands move the focus themselves.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(form->Memo1()->isHidden());
        QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!form->Memo1()->isHidden());
    }
    // A shortcut that a view treated as typing would show up here as an extra letter.
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("ab"));
}

void TestWindow::groupRules()
{
    // A click puts its button down and releases the other; the handler sees the new state.
    click(*form, form->ToolButton3);
    QVERIFY(form->ToolButton3->isChecked());
    QVERIFY(!form->ToolButton1->isChecked());
    click(*form, form->ToolButton3); // the down button stays down
    QVERIFY(form->ToolButton3->isChecked());

    // The two view buttons form a group of their own: pressing one releases the other.
    click(*form, form->ToolButton16);
    QVERIFY(form->ToolButton16->isChecked());
    click(*form, form->ToolButton17);
    QVERIFY(form->ToolButton17->isChecked());
    QVERIFY(!form->ToolButton16->isChecked());

    // Put down by the program, as the caret status does.
    form->ToolButton12->setChecked(true);
    // The group also holds when the state is set from code, without a click.
    QVERIFY(!form->ToolButton10->isChecked());

    // The help button belongs to no group and toggles.
    click(*form, form->ToolButton7);
    QVERIFY(form->ToolButton7->isChecked());
    QVERIFY(form->RichEdit2()->isVisible());
    // Opening the help does not release the export button.
    QVERIFY(form->ToolButton17->isChecked());
}

void TestWindow::exportButtonDownStillExports()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("eins"));
    click(*form, form->ToolButton17);
    QVERIFY(form->Memo1()->markup().contains(QStringLiteral("eins")));
    // Typing over the selection replaces the old word, so the next export can be told from the
    // first.
    form->RichEdit1->selectAll();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("zwei"));
    // The button is down already, so its state does not change. The export must follow from the
    // click itself, or the old markup would stay.
    click(*form, form->ToolButton17);
    QVERIFY(form->ToolButton17->isChecked());
    QVERIFY(form->Memo1()->markup().contains(QStringLiteral("zwei")));
    QVERIFY(!form->Memo1()->markup().contains(QStringLiteral("eins")));
}

void TestWindow::colourMenuClosedWithoutChoiceChangesNothing()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Farbe"));
    const QString before = form->RichEdit1->toHtml();
    auto* button = qobject_cast<QToolButton*>(form->ToolBar1->widgetForAction(form->ToolButton14));
    QVERIFY(button);
    // With this mode the press itself opens the menu, without a delay or a separate arrow.
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    // Queued before the press, because the press does not return until the menu is closed; the
    // timer then fires inside the menu's own event loop.
    QTimer::singleShot(0, [this] {
        QVERIFY(form->PopupMenu1->isVisible());
        // The button is 22 pixels high, so this is the point just below its left edge.
        const QPoint below =
            form->ToolBar1->widgetForAction(form->ToolButton14)->mapToGlobal(QPoint(0, 22));
        QCOMPARE(form->PopupMenu1->pos(), below);
        QTest::keyClick(form->PopupMenu1, Qt::Key_Escape);
    });
    QTest::mousePress(button, Qt::LeftButton);
    QTRY_VERIFY(!form->PopupMenu1->isVisible());
    // As HTML, to catch a colour that was changed without changing the letters.
    QCOMPARE(form->RichEdit1->toHtml(), before);
}

void TestWindow::imageTagInsertion_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at the caret") << 4 << 4 << "Ein " + tag + "Wort hier";
    // "Wort" runs from 4 to 8. The tag goes in front of the selection and the word is kept, so the
    // three rows expect the same text.
    QTest::newRow("before a selected word") << 4 << 8 << "Ein " + tag + "Wort hier";
    // The caret is at the front here and the anchor behind, so the start of the selection has to
    // be taken, not the anchor.
    QTest::newRow("selected backwards") << 8 << 4 << "Ein " + tag + "Wort hier";
}

void TestWindow::imageTagInsertion()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Ein Wort hier"));
    QTextCursor c = form->RichEdit1->textCursor();
    c.setPosition(anchor);
    // With equal positions this selects nothing, which is the plain caret case.
    c.setPosition(position, QTextCursor::KeepAnchor);
    form->RichEdit1->setTextCursor(c);

    click(*form, form->ToolButton5);
    QCOMPARE(form->RichEdit1->toPlainText(), expected);
    const QTextCursor after = form->RichEdit1->textCursor();
    QVERIFY(!after.hasSelection());
    // Directly behind the tag: 4 and its 45 characters give 49. Going on typing must not overwrite
    // the word that was selected.
    QCOMPARE(after.position(), 4 + int(tag.size()));
}

void TestWindow::imageTagWhileTheExportCoversTheEditor()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Bild: "));
    QTest::keyClick(form->RichEdit1, Qt::Key_E, Qt::ControlModifier);
    // Clicked while the export view covers the editor and has the focus.
    click(*form, form->ToolButton5);
    // The book comes back first, with the tag in it; the next export holds it.
    QVERIFY(!form->Memo1()->isVisible());
    QCOMPARE(form->RichEdit1->toPlainText(), "Bild: " + tag);
    QTest::keyClick(form->RichEdit1, Qt::Key_E, Qt::ControlModifier);
    // The tag passes into the markup as it is, with its brackets and quotation marks unescaped.
    QVERIFY(form->Memo1()->markup().contains(tag));
}

void TestWindow::tabMovesAmongVisibleViews()
{
    form->RichEdit1->setFocus();
    QTest::keyClick(form->RichEdit1, Qt::Key_Tab);
    // Tab is not typed into the text, even with no other view to go to.
    QCOMPARE(form->RichEdit1->toPlainText(), QString());
    QCOMPARE(QApplication::focusWidget(), form->RichEdit1);

    QTest::keyClicks(form->RichEdit1, QStringLiteral("x"));
    QTest::keyClick(form->RichEdit1, Qt::Key_E, Qt::ControlModifier);
    click(*form, form->ToolButton7);
    // The help on top has the keys; Tab still reaches every view, covered ones too.
    QCOMPARE(QApplication::focusWidget(), form->RichEdit2());
    // The order is editor, export, help and then the editor again; Shift+Tab goes the other way.
    QTest::keyClick(form->RichEdit2(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->RichEdit1);
    QTest::keyClick(form->RichEdit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Memo1());
    QTest::keyClick(form->Memo1(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->RichEdit2());
    QTest::keyClick(form->RichEdit2(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->Memo1());
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("x"));
}

namespace {

// Keys as a user presses them: to whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Asked at each call, so a key follows the focus wherever the last command put it.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

} // namespace

void TestWindow::keysGoToTheViewOnTop_data()
{
    QTest::addColumn<bool>("help");
    QTest::newRow("export view") << false;
    QTest::newRow("help over the export view") << true;
}

void TestWindow::keysGoToTheViewOnTop()
{
    QFETCH(bool, help);
    type(QStringLiteral("Erster Absatz"));
    press(Qt::Key_Return);
    type(QStringLiteral("zweiter"));
    QTextCursor place = form->RichEdit1->textCursor();
    place.setPosition(3);
    // Selects "ter" in "Erster", the letters the "X" replaces at the end.
    place.setPosition(6, QTextCursor::KeepAnchor);
    form->RichEdit1->setTextCursor(place);
    // Formats are recorded too, since a key that reaches the book could change more than its
    // letters.
    const QString book = form->RichEdit1->toHtml();

    press(Qt::Key_E, Qt::ControlModifier);
    // Kept for comparison with the second export below.
    const QString markup = form->Memo1()->markup();
    QCOMPARE(QApplication::focusWidget(), form->Memo1());
    if (help) {
        click(*form, form->ToolButton7);
        QCOMPARE(QApplication::focusWidget(), form->RichEdit2());
    } else {
        // What a player does "to be sure": the markup stays on the clipboard, nothing else.
        QApplication::clipboard()->clear();
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), markup);
    }
    // Typing, deleting and selecting everything while another view is on top: if one of these keys
    // reached the covered editor, the book would change.
    type(QStringLiteral("HILFE"));
    press(Qt::Key_Delete);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    press(Qt::Key_Backspace);
    QCOMPARE(form->RichEdit1->toHtml(), book);

    // The help goes first, as Ctrl+B would leave it open.
    if (help)
        click(*form, form->ToolButton7);
    press(Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), form->RichEdit1);
    // Typing goes on where it stopped: over the selection the user left.
    type(QStringLiteral("X"));
    // The selection made before the export has survived, so the letter replaces "ter" instead of
    // being added to it.
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("ErsX Absatz\nzweiter"));
    press(Qt::Key_E, Qt::ControlModifier);
    // Apart from that one word, both exports must be equal.
    QCOMPARE(form->Memo1()->markup(),
             QString(markup).replace(QStringLiteral("Erster"), QStringLiteral("ErsX")));
}

void TestWindow::commandsBringTheBookBackFirst()
{
    type(QStringLiteral("Absatz"));
    press(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), form->Memo1());
    // Nothing is selected, yet the word at the caret takes the new face, as the export below
    // shows.
    click(*form, form->ToolButton11);
    // The book is in view again, with the keys, and the change is in it.
    QVERIFY(!form->Memo1()->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->RichEdit1);
    // Face and colour end up in one FONT element.
    form->Rot1->trigger();
    press(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(form->Memo1()->markup(),
             QStringLiteral(R"(<DIV ALIGN="LEFT"><FONT COLOR="FF0000" FACE="Century Gothic">)"
                            R"(Absatz</FONT></DIV><BR>)"
                            "\r\n"));
}

void TestWindow::viewsFillTheRectangleOnResize()
{
    // Both other views are shown first, so that the three are laid out together.
    click(*form, form->ToolButton7);
    QTest::keyClick(form->RichEdit1, Qt::Key_E, Qt::ControlModifier);
    for (const QSize size :
         {QSize(736, 609 + form->MainMenu1->height()), QSize(500, 400), QSize(1000, 800)}) {
        form->resize(size);
        // A window system may resize with a delay, and the geometry below is valid only
        // afterwards.
        QTRY_COMPARE(form->size(), size);
        QCoreApplication::processEvents();
        // QRect's bottom() is the last row inside, hence the +1 and -1. With the toolbar ending at
        // row 49 and the status bar starting at 500, the area starts at 50 and is 450 high.
        const QRect between(0, form->ToolBar1->geometry().bottom() + 1, form->width(),
                            form->StatusBar1->geometry().top() -
                                form->ToolBar1->geometry().bottom() - 1);
        for (QWidget* view :
             {static_cast<QWidget*>(form->RichEdit1), static_cast<QWidget*>(form->Memo1()),
              static_cast<QWidget*>(form->RichEdit2())}) {
            // In window coordinates, which compares the views whatever widget each of them is
            // placed in.
            const QRect onWindow(view->mapTo(form.get(), QPoint(0, 0)), view->size());
            QCOMPARE(onWindow, between);
        }
        QCOMPARE(form->StatusPanel->parentWidget(), form->StatusBar1);
        // The caret's panel takes what the count of words leaves of the bar.
        QVERIFY(form->StatusPanel->width() + form->WordsPanel->width() >
                form->StatusBar1->width() - 40);
    }
}

void TestWindow::failureIsShownAndTheWindowGoesOn()
{
    QString shown;
    // Queued before the failure is provoked: the box waits inside runHandler(), so nothing after
    // that call could close it.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Title and text in one string, so that one comparison covers both.
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    // The exception must not leave runHandler(); its own text is what the user reads.
    bookwindow::runHandler(form.get(), [] { throw std::runtime_error("Der Befehl ging schief."); });
    QCOMPARE(shown, QStringLiteral("Fehler|Der Befehl ging schief."));

    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    bookwindow::runHandler(form.get(), [] { throw std::bad_alloc(); });
    // Running out of memory gets a message of its own rather than the text of the exception.
    QVERIFY(shown.startsWith(QStringLiteral("Nicht genügend Arbeitsspeicher")));

    // The window still takes keys after both failures.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("weiter"));
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("weiter"));
}

void TestWindow::quitAsksOnlyWhenUnexportedWorkWouldBeLost()
{
    // Nothing typed: closes at once.
    form->Beenden1->trigger();
    // Closed but not yet destroyed; the object goes when the next window is assigned.
    QVERIFY(!form->isVisible());

    // A closed window cannot serve for the second half.
    form = openWindow();
    QVERIFY(form);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("ungespeichert"));
    {
        // The block ends this answer's life before another one is set up.
        QuestionAnswerer cancel(QMessageBox::Cancel);
        form->Beenden1->trigger();
        QCOMPARE(cancel.asked, QStringLiteral("Das Buch wurde weder gespeichert noch exportiert.\n"
                                              "Beim Beenden geht der Text verloren, wenn er "
                                              "nicht gespeichert wird."));
        // Three ways out are offered: saving, discarding and staying.
        QCOMPARE(cancel.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    }
    // Cancel keeps both the window and its text.
    QVERIFY(form->isVisible());
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("ungespeichert"));
    {
        QuestionAnswerer discard(QMessageBox::Discard);
        // close() tells whether the window agreed to go, and it does so after "Discard".
        QVERIFY(form->close()); // the close box, Alt+F4 and the window manager come here too
        QVERIFY(!discard.asked.isEmpty());
    }
    QVERIFY(!form->isVisible());
}

void TestWindow::exportedBookClosesWithoutAQuestion_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("asks");
    QTest::newRow("exported") << QStringList{"type", "export"} << false;
    QTest::newRow("typed after the export") << QStringList{"type", "export", "type"} << true;
    // A change of colour counts as work, though the letters are the same.
    QTest::newRow("coloured after the export") << QStringList{"type", "export", "colour"} << true;
    // The undo leads back to what was exported, so there is nothing to lose.
    QTest::newRow("undone back to the export")
        << QStringList{"type", "export", "type", "undo"} << false;
    // Changed and not exported, but an empty book is not worth a question.
    QTest::newRow("all deleted") << QStringList{"type", "delete all"} << false;
}

void TestWindow::exportedBookClosesWithoutAQuestion()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, asks);
    // The keys are sent straight to the editor, even while the export covers it.
    for (const QString& step : steps) {
        if (step == "type")
            QTest::keyClicks(form->RichEdit1, QStringLiteral("Wort"));
        else if (step == "export")
            QTest::keyClick(form->RichEdit1, Qt::Key_E, Qt::ControlModifier);
        else if (step == "colour")
            form->Rot1->trigger();
        else if (step == "undo")
            QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
        else if (step == "delete all") {
            QTest::keyClick(form->RichEdit1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(form->RichEdit1, Qt::Key_Delete);
        }
    }
    // With Cancel as the answer, a question keeps the window open. The result of close() therefore
    // has to be the opposite of whether it asked.
    QuestionAnswerer cancel(QMessageBox::Cancel);
    const bool closed = form->close();
    QCOMPARE(!cancel.asked.isEmpty(), asks);
    QCOMPARE(closed, !asks);
}

BUCH_TEST_MAIN(TestWindow)

#include "tst_window.moc"
