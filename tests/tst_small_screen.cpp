// The window on a small, highly scaled screen (1280 x 1024 pixels at twice the scale, 640 x 512
// for the window system, with window frames; see data/small-screen.json and QT_SCALE_FACTOR in
// CMakeLists.txt): it fits with its frame, its pictures are drawn at the screen's scale, and
// buttons the toolbar has no room for are reached through its overflow menu.
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

class TestSmallScreen : public QObject {
    Q_OBJECT
private slots:
    void firstWindowFitsTheScreen();
    void picturesAreDrawnAtTheScreensScale();
    void overflowMenuReachesHiddenButtons();
};

void TestSmallScreen::firstWindowFitsTheScreen()
{
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    TForm1 form;
    QVERIFY(showActive(form));
    // The whole window, its frame (two pixels each side here) included.
    QTRY_VERIFY(!form.windowHandle()->frameMargins().isNull());
    const QRect room = form.screen()->availableGeometry();
    QTRY_VERIFY2(room.contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(form.frameGeometry().x())
                                .arg(form.frameGeometry().y())
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
}

void TestSmallScreen::picturesAreDrawnAtTheScreensScale()
{
    TForm1 form;
    for (const QIcon& icon : form.ImageList1) {
        for (const qreal scale : {1.0, 1.5, 2.0, 3.0}) {
            // Never scaled up from a smaller drawing: as many pixels as the scale asks, at least.
            const QPixmap pixmap = icon.pixmap(QSize(16, 16), scale);
            QVERIFY2(pixmap.width() >= qRound(16 * scale),
                     qPrintable(QStringLiteral("%1x: %2 pixels").arg(scale).arg(pixmap.width())));
        }
    }
}

void TestSmallScreen::overflowMenuReachesHiddenButtons()
{
    TForm1 form;
    QVERIFY(showActive(form));
    form.showNormal();
    form.resize(200, 400);
    QTRY_VERIFY(form.width() <= 260);
    QWidget* help = form.ToolBar1->widgetForAction(form.ToolButton7);
    QTRY_VERIFY(!help->isVisible());
    auto* overflow =
        form.ToolBar1->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(overflow && overflow->isVisible());
    // Its picture, read only now that it is shown, is the style's.
    QVERIFY(!overflow->icon().pixmap(QSize(16, 16)).isNull());
    QTest::mouseClick(overflow, Qt::LeftButton);
    QTRY_VERIFY(help->isVisible());
    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(form.ToolButton7->isChecked());
    QVERIFY(form.RichEdit2()->isVisible());
}

BUCH_TEST_MAIN(TestSmallScreen)

#include "tst_small_screen.moc"
