// The user's place survives an export, and the status line and the face and alignment
// buttons always tell what is true under the caret, whatever changed it.
#include "book/caret_status.h"
#include "editor/book_text_edit.h"
#include "support/expected_markup.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/rich_edit_surface.h"
#include "window/Unit1.h"
#include "window/status_text.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include <memory>

class TestPlaceAndStatus : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void placeAndScrollSurviveAnExport();
    void statusFollowsChangesThatKeepTheCaretOffsets_data();
    void statusFollowsChangesThatKeepTheCaretOffsets();
    void faceCommandShowsTheNewFaceAtOnce_data();
    void faceCommandShowsTheNewFaceAtOnce();
    void ctrlYRedoes();
    void statusLineIsDrawnSoonAfterTheKey();

private:
    void type(const QString& text) { QTest::keyClicks(form->RichEdit1, text); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(form->RichEdit1, k, m); }
    void caretTo(int anchor, int position);
    // What the window shows: the status text, the face button down, the alignment button.
    [[nodiscard]] QString shown() const;
    // What it should show, read afresh from the editor.
    [[nodiscard]] QString truth() const;

    std::unique_ptr<TForm1> form;
};

void TestPlaceAndStatus::init()
{
    form = openWindow(10);
    QVERIFY(form);
}

void TestPlaceAndStatus::cleanup()
{
    form.reset();
}

void TestPlaceAndStatus::caretTo(int anchor, int position)
{
    QTextCursor c = form->RichEdit1->textCursor();
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    form->RichEdit1->setTextCursor(c);
}

QString TestPlaceAndStatus::shown() const
{
    QString down;
    for (QAction* a : {form->ToolButton10, form->ToolButton11, form->ToolButton12,
                       form->ToolButton1, form->ToolButton3, form->ToolButton4})
        if (a->isChecked())
            down += QLatin1Char(' ') + a->objectName();
    return form->StatusPanel->text() + down;
}

QString TestPlaceAndStatus::truth() const
{
    const book::CaretStatus status = book::caretStatus(form->surface());
    const char* faces[] = {"ToolButton10", "ToolButton11", "ToolButton12"};
    const char* alignment = status.alignment == book::taCenter         ? "ToolButton3"
                            : status.alignment == book::taRightJustify ? "ToolButton4"
                                                                       : "ToolButton1";
    return status.text + QLatin1Char(' ') + QLatin1String(faces[int(status.face)]) +
           QLatin1Char(' ') + QLatin1String(alignment);
}

void TestPlaceAndStatus::placeAndScrollSurviveAnExport()
{
    form->RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    QStringList paragraphs;
    for (int i = 0; i < 200; ++i)
        paragraphs << QStringLiteral("Absatz %1").arg(i);
    form->RichEdit1->setPlainText(paragraphs.join(QLatin1Char('\n')));
    const QTextBlock middle = form->RichEdit1->document()->findBlockByNumber(100);
    // Selected backwards, from the end of "Absatz 100" to its "s".
    caretTo(middle.position() + 10, middle.position() + 3);
    form->RichEdit1->ensureCursorVisible();
    QScrollBar* scroll = form->RichEdit1->verticalScrollBar();
    scroll->setValue(scroll->value() + 7); // not where the caret would scroll to
    const int scrolled = scroll->value();
    QVERIFY(scrolled > 0);
    const QString before = shown();

    key(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(form->Memo1()->isVisible());
    key(Qt::Key_B, Qt::ControlModifier);
    const QTextCursor after = form->RichEdit1->textCursor();
    QCOMPARE(after.anchor(), middle.position() + 10);
    QCOMPARE(after.position(), middle.position() + 3);
    QCOMPARE(scroll->value(), scrolled);
    QCOMPARE(shown(), truth());
    QCOMPARE(shown(), before);

    // The next command acts where the user was.
    form->Rot1->trigger();
    key(Qt::Key_E, Qt::ControlModifier);
    const QStringList lines = form->Memo1()->markup().split(QStringLiteral("\r\n"));
    QCOMPARE(lines[100], expected::line("LEFT", "FF0000", "Magic Cards", "Absatz 100"));
    QCOMPARE(lines[199], expected::plain("Absatz 199"));
}

// Each row: text typed, then steps; after the last step what the window shows must be what
// is true, and must differ from what it showed before the last step.
void TestPlaceAndStatus::statusFollowsChangesThatKeepTheCaretOffsets_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("Delete joins an Ostrelan paragraph into an empty Magic Cards one") << "join";
    QTest::newRow("Delete rewraps the caret's line") << "rewrap";
    QTest::newRow("undo of an alignment") << "undo alignment";
    QTest::newRow("redo of an alignment") << "redo alignment";
    QTest::newRow("a narrower window") << "resize";
}

void TestPlaceAndStatus::statusFollowsChangesThatKeepTheCaretOffsets()
{
    QFETCH(QString, scenario);
    QString before;
    if (scenario == "join") {
        key(Qt::Key_Return);
        type(QStringLiteral("zwei"));
        form->ToolButton12->trigger(); // "zwei" in Ostrelan
        form->ToolButton4->trigger();  // and right-aligned
        caretTo(0, 0);
        before = shown();
        QVERIFY(before.contains("ToolButton10"));
        key(Qt::Key_Delete);
        QVERIFY(shown().contains("ToolButton12"));
    } else if (scenario == "rewrap") {
        type(QStringLiteral("aaaaaa bbbxxx"));
        caretTo(10, 10); // after "bbb", on the second display line
        before = shown();
        QVERIFY(before.startsWith(QStringLiteral("Zeile: 2, ")));
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Delete);
        QCOMPARE(shown().left(20), QStringLiteral("Zeile: 1, Spalte: 11"));
    } else if (scenario.endsWith("alignment")) {
        type(QStringLiteral("Mitte"));
        form->ToolButton3->trigger();
        caretTo(2, 2);
        key(Qt::Key_Z, Qt::ControlModifier);
        if (scenario.startsWith("redo")) {
            before = shown();
            key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(shown().contains("ToolButton3"));
        } else {
            // The undo itself is the step under test: compare with the state before it.
            QVERIFY(shown().contains("ToolButton1"));
            before = QStringLiteral("centred");
        }
    } else if (scenario == "resize") {
        form->RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
        type(QStringLiteral("Ein Satz, der auf einer schmalen Seite mehrere Zeilen braucht."));
        before = shown();
        const int wide = form->RichEdit1->width();
        form->resize(350, form->height());
        QTRY_VERIFY(form->RichEdit1->width() < wide);
    }
    QCOMPARE(shown(), truth());
    QVERIFY(shown() != before);
}

void TestPlaceAndStatus::faceCommandShowsTheNewFaceAtOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty book") << QString();
    QTest::newRow("empty paragraph") << QStringLiteral("eins\n");
    QTest::newRow("paragraph with text") << QStringLiteral("eins");
    QTest::newRow("paragraph already selected") << QStringLiteral("eins");
}

void TestPlaceAndStatus::faceCommandShowsTheNewFaceAtOnce()
{
    QFETCH(QString, text);
    for (const QChar c : text)
        c == QLatin1Char('\n') ? key(Qt::Key_Return) : type(QString(c));
    if (QByteArray(QTest::currentDataTag()) == "paragraph already selected")
        caretTo(0, 4);
    QTest::mouseClick(form->ToolBar1->widgetForAction(form->ToolButton11), Qt::LeftButton);
    // Right after the command the group and the status show the new face ...
    QVERIFY(form->ToolButton11->isChecked());
    QVERIFY(!form->ToolButton10->isChecked());
    QCOMPARE(shown(), truth());
    // ... and what is typed next takes it.
    type(QStringLiteral("x"));
    QVERIFY(form->ToolButton11->isChecked());
    QCOMPARE(shown(), truth());
}

void TestPlaceAndStatus::ctrlYRedoes()
{
    type(QStringLiteral("abc"));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->RichEdit1->toPlainText(), QString());
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(shown(), truth());
}

void TestPlaceAndStatus::statusLineIsDrawnSoonAfterTheKey()
{
    // The text and what a screen reader hears change with the key; the panel is drawn a
    // moment later, and must not be left showing the old place.
    type(QStringLiteral("abc"));
    const QRect panel(form->StatusPanel->mapTo(form.get(), QPoint(0, 0)),
                      form->StatusPanel->size());
    const auto onScreen = [&] {
        return form->screen()
            ->grabWindow(form->winId(), panel.x(), panel.y(), panel.width(), panel.height())
            .toImage();
    };
    // Drawn now, whatever the loop still has to do.
    form->StatusPanel->repaint();
    const QImage before = onScreen();
    key(Qt::Key_Left);
    QCOMPARE(form->StatusPanel->text(), QStringLiteral("Zeile: 1, Spalte: 3"));
    QCOMPARE(form->StatusPanel->accessibleName(), form->StatusPanel->text());
    QTRY_VERIFY_WITH_TIMEOUT(onScreen() != before, 1000);
    const QImage after = onScreen();
    key(Qt::Key_Right);
    QTRY_COMPARE_WITH_TIMEOUT(onScreen(), before, 1000);
    key(Qt::Key_Left);
    QTRY_COMPARE_WITH_TIMEOUT(onScreen(), after, 1000);
}

BUCH_TEST_MAIN(TestPlaceAndStatus)

#include "tst_place_and_status.moc"
