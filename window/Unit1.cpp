#include "Unit1.h"

#include "accessible_tool_button.h"
#include "book_export.h"
#include "book_text_edit.h"
#include "caret_status.h"
#include "handler_guard.h"
#include "page_look.h"
#include "paragraph_commands.h"
#include "rich_edit_surface.h"
#include "text_formats.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QStatusBar>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <array>

namespace {

enum class Kind { Separator, Check, Push, DropDown };
enum class Group { None, Alignment, Face, View };

struct ToolbarRow {
    QStringView name;
    QAction* TForm1::*button;
    Kind kind;
    int separatorWidth;
    QStringView caption;
    int accessLetter; // index into the caption of the letter that picks it in a menu, or -1
    QStringView hint; // kept with the button; the window shows no hints
    int image;
    Group group;
    bool down;
    void (TForm1::*click)(QObject*);
};

// Left to right.
const std::array<ToolbarRow, 17> toolbarRows{{
    {u"ToolButton2",
     &TForm1::ToolButton2,
     Kind::Separator,
     8,
     {},
     -1,
     {},
     -1,
     Group::None,
     false,
     nullptr},
    {u"ToolButton1", &TForm1::ToolButton1, Kind::Check, 0, u"Links", 0, u"Linksbündig", 0,
     Group::Alignment, true, &TForm1::ToolButton1Click},
    {u"ToolButton3", &TForm1::ToolButton3, Kind::Check, 0, u"Zentriert", 0, u"Zentriert", 1,
     Group::Alignment, false, &TForm1::ToolButton3Click},
    {u"ToolButton4", &TForm1::ToolButton4, Kind::Check, 0, u"Rechts", 0, u"Rechtsbündig", 2,
     Group::Alignment, false, &TForm1::ToolButton4Click},
    {u"ToolButton9",
     &TForm1::ToolButton9,
     Kind::Separator,
     23,
     {},
     -1,
     {},
     -1,
     Group::None,
     false,
     nullptr},
    {u"ToolButton10", &TForm1::ToolButton10, Kind::Check, 0, u"Magic Cards", 0,
     u"Schriftart Magic Cards", 6, Group::Face, true, &TForm1::ToolButton10Click},
    {u"ToolButton11", &TForm1::ToolButton11, Kind::Check, 0, u"Century Gothic", 0,
     u"Schriftart Century Gothic", 7, Group::Face, false, &TForm1::ToolButton11Click},
    {u"ToolButton12", &TForm1::ToolButton12, Kind::Check, 0, u"Ostrelan", 0, u"Schriftart Ostrelan",
     8, Group::Face, false, &TForm1::ToolButton12Click},
    {u"ToolButton13",
     &TForm1::ToolButton13,
     Kind::Separator,
     23,
     {},
     -1,
     {},
     -1,
     Group::None,
     false,
     nullptr},
    {u"ToolButton14", &TForm1::ToolButton14, Kind::DropDown, 0, u"Farbe wählen", 0, u"Farbe wählen",
     9, Group::None, false, nullptr},
    {u"ToolButton6",
     &TForm1::ToolButton6,
     Kind::Separator,
     23,
     {},
     -1,
     {},
     -1,
     Group::None,
     false,
     nullptr},
    {u"ToolButton5", &TForm1::ToolButton5, Kind::Push, 0, u"Bild einbinden", 1, u"Bild einfügen",
     10, Group::None, false, &TForm1::ToolButton5Click},
    {u"ToolButton15",
     &TForm1::ToolButton15,
     Kind::Separator,
     23,
     {},
     -1,
     {},
     -1,
     Group::None,
     false,
     nullptr},
    {u"ToolButton16", &TForm1::ToolButton16, Kind::Check, 0, u"Bearbeiten", -1, u"Buch bearbeiten",
     11, Group::View, false, &TForm1::ToolButton16Click},
    {u"ToolButton17", &TForm1::ToolButton17, Kind::Check, 0, u"Exportieren", -1,
     u"Quelltext anzeigen und in die Zwischenablage kopieren", 12, Group::View, false,
     &TForm1::ToolButton17Click},
    {u"ToolButton18",
     &TForm1::ToolButton18,
     Kind::Separator,
     23,
     {},
     -1,
     {},
     -1,
     Group::None,
     false,
     nullptr},
    {u"ToolButton7", &TForm1::ToolButton7, Kind::Check, 0, u"ToolButton7", -1,
     u"Hilfe anzeigen/ausblenden", 13, Group::None, false, &TForm1::ToolButton7Click},
}};

// In palette order.
struct ColourItem {
    QStringView name;
    int accessLetter; // index into the palette caption
    QAction* TForm1::*item;
    void (TForm1::*click)(QObject*);
};

const std::array<ColourItem, 10> colourItems{{
    {u"Schwarz1", 0, &TForm1::Schwarz1, &TForm1::Schwarz1Click},
    {u"Dunkelgrau1", 0, &TForm1::Dunkelgrau1, &TForm1::Dunkelgrau1Click},
    {u"Hellgrau1", 0, &TForm1::Hellgrau1, &TForm1::Hellgrau1Click},
    {u"Wei1", 0, &TForm1::Wei1, &TForm1::Wei1Click},
    {u"Rot1", 0, &TForm1::Rot1, &TForm1::Rot1Click},
    {u"Gelb1", 0, &TForm1::Gelb1, &TForm1::Gelb1Click},
    {u"Grn1", 3, &TForm1::Grn1, &TForm1::Grn1Click},
    {u"Cyan1", 0, &TForm1::Cyan1, &TForm1::Cyan1Click},
    {u"Blau1", 0, &TForm1::Blau1, &TForm1::Blau1Click},
    {u"Violett1", 0, &TForm1::Violett1, &TForm1::Violett1Click},
}};

const std::array<QStringView, 11> helpLines{{
    u"Vardenholm Bucheditor",
    u"",
    u"1. Dieser Editor ermöglicht die Gestaltung von Büchern für das Vardenholm Baumeld.",
    u"2. Damit er korrekt funktioniert, müssen die Schriftarten Magic Cards, Century Gothic und "
    u"Ostrelan auf dem Computer installiert sein. Alle drei sind auf ",
    u"der Vardenholm-CD zu finden.",
    u"3. Sobald man auf Exportieren (oder die Diskette) klickt, wird der Quelltext angezeigt und "
    u"gleichzeitig in die Zwischenablage kopiert. Diesen kann man ",
    u"dann mit Strg+V in das Baumeld einfügen.",
    u"",
    u"Version 0.9 (Dezember 2010)",
    u"Erstellt von Haskerl",
    u"Benutzung auf eigenes Riskio.",
}};

const std::array<QStringView, 14> imageFiles{{
    u"00-align-left",
    u"01-align-center",
    u"02-align-right",
    u"03-bold",
    u"04-italic",
    u"05-underline",
    u"06-face-magic-cards",
    u"07-face-century-gothic",
    u"08-face-ostrelan",
    u"09-colour",
    u"10-image",
    u"11-edit",
    u"12-export-diskette",
    u"13-help",
}};

// The caption as a menu shows it, with its access letter marked.
QString withAccessLetter(QStringView caption, int letter)
{
    QString text = caption.toString();
    if (letter >= 0)
        text.insert(letter, QLatin1Char('&'));
    return text;
}

// Keyboard users reach the menu bar with a lone Alt, as on the desktop the program comes
// from, whatever the desktop style's habit.
class MenuBarKeys : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The toolbar's margins, so that 22-pixel buttons make a 28-pixel bar in any style.
class ToolBarMetrics : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        const int metricOfStyle = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric == PM_ToolBarFrameWidth)
            return std::min(metricOfStyle, 2);
        if (metric == PM_ToolBarItemMargin)
            return std::min(metricOfStyle, 1);
        return metricOfStyle;
    }
};

// A toolbar picture drawn at 1x, 2x and 3x, loaded only when it is first shown, and always
// from the drawing at or above the scale asked for: at 1.5x the 2x drawing is shrunk rather
// than the 1x one blown up.
class ScaledPictureEngine : public QIconEngine {
public:
    explicit ScaledPictureEngine(QString base) : m_base(std::move(base)) {}

    QIconEngine* clone() const override { return new ScaledPictureEngine(m_base); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return size.boundedTo(QSize(16, 16));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const QSize pixels = size * scale;
        const int drawing = std::clamp((std::max(pixels.width(), pixels.height()) + 15) / 16, 1, 3);
        QPixmap& loaded = m_loaded[drawing - 1];
        if (loaded.isNull())
            loaded.load(drawing == 1 ? m_base + QStringLiteral(".png")
                                     : QStringLiteral("%1@%2x.png").arg(m_base).arg(drawing));
        QPixmap result = loaded.size() == pixels
                             ? loaded
                             : loaded.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        result.setDevicePixelRatio(scale);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

private:
    QString m_base;
    QPixmap m_loaded[3];
};

// The window shows no hints: the buttons keep theirs as stored text only.
class NoToolTips : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    installAccessibleToolButtons();
    installStandInFaces();
    setWindowTitle(QStringLiteral("Vardenholm Bucheditor"));
    QIcon windowIcon;
    for (const int size : {16, 32, 48})
        windowIcon.addFile(QStringLiteral(":/icons/window-%1.png").arg(size), QSize(size, size));
    setWindowIcon(windowIcon);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    for (const QStringView file : imageFiles)
        ImageList1 << QIcon(new ScaledPictureEngine(QStringLiteral(":/icons/%1").arg(file)));

    createViews();
    createStatusBar();
    createToolBar();
    createMenus();

    // The client area below the menu bar is 736 x 609; the frame is the window system's.
    resize(736, 609 + MainMenu1->sizeHint().height());
    // On a small or highly scaled screen the first window is shrunk to fit it.
    if (const QScreen* where = screen())
        resize(size().boundedTo(where->availableGeometry().size()));

    // A desktop that logs out asks first; the window closes afterwards without asking again.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!manager.allowsInteraction())
            return;
        m_discardAgreed = mayDiscardBook();
        manager.release();
        if (!m_discardAgreed)
            manager.cancel();
    });
    RichEdit1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::createViews()
{
    auto* client = new QWidget(this);
    auto* stack = new QGridLayout(client);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    setCentralWidget(client);

    // One cell for all three: each fills the rectangle and a later one lies above.
    RichEdit1 = new BookTextEdit(client);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFont(QFont(QStringLiteral("Magic Cards"), BookTextEdit::pointSize));
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    stack->addWidget(RichEdit1, 0, 0);
    m_surface = new RichEditSurface(RichEdit1, RichEdit1->gate(), this);
    m_commands = m_surface;
    m_surface->setSelectionChangeHandler(
        [this] { runGuarded(RichEdit1, &TForm1::RichEditChange); });

    Memo1 = new ExportTextView(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->hide();
    stack->addWidget(Memo1, 0, 0);
    m_exportView = std::make_unique<MemoExportView>(Memo1);

    RichEdit2 = new QTextEdit(client);
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    RichEdit2->setReadOnly(true);
    RichEdit2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit2->setLineWrapMode(QTextEdit::WidgetWidth);
    QStringList help;
    for (const QStringView line : helpLines)
        help << line.toString();
    RichEdit2->setPlainText(help.join(QLatin1Char('\n')));
    RichEdit2->hide();
    stack->addWidget(RichEdit2, 0, 0);

    setTabOrder(RichEdit1, Memo1);
    setTabOrder(Memo1, RichEdit2);
}

void TForm1::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    StatusPanel = new QLabel(book::initialStatusText.toString(), StatusBar1);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusBar1->addWidget(StatusPanel, 1);
    setStatusBar(StatusBar1);
}

void TForm1::createToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setIconSize(QSize(16, 16));
    // 28 pixels high, but free to grow: the overflow menu "»" shows the buttons that do not
    // fit by expanding the toolbar downwards.
    ToolBar1->setMinimumHeight(28);
    auto* toolBarMetrics = new ToolBarMetrics;
    toolBarMetrics->setParent(ToolBar1);
    ToolBar1->setStyle(toolBarMetrics);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    auto* noToolTips = new NoToolTips(this);

    QActionGroup* groups[] = {nullptr, new QActionGroup(this), new QActionGroup(this),
                              new QActionGroup(this)};
    for (const ToolbarRow& row : toolbarRows) {
        QAction*& button = this->*row.button;
        if (row.kind == Kind::Separator) {
            auto* gap = new QWidget(ToolBar1);
            gap->setFixedWidth(row.separatorWidth);
            button = ToolBar1->addWidget(gap);
            button->setObjectName(row.name.toString());
            continue;
        }
        button = new QAction(ImageList1.value(row.image),
                             withAccessLetter(row.caption, row.accessLetter), this);
        button->setObjectName(row.name.toString());
        button->setProperty("hint", row.hint.toString());
        button->setCheckable(row.kind == Kind::Check);
        button->setChecked(row.down);
        if (QActionGroup* group = groups[int(row.group)])
            group->addAction(button);
        ToolBar1->addAction(button);
        QWidget* widget = ToolBar1->widgetForAction(button);
        widget->setFixedSize(23, 22);
        widget->installEventFilter(noToolTips);
        if (row.click)
            bind(button, row.click);
    }
}

void TForm1::createMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto* menuBarKeys = new MenuBarKeys;
    menuBarKeys->setParent(MainMenu1);
    MainMenu1->setStyle(menuBarKeys);
    // F10 opens the first menu, as on the desktop the program comes from.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { MainMenu1->setActiveAction(Datei1->menuAction()); });

    Datei1 = MainMenu1->addMenu(withAccessLetter(u"Datei", 0));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Exportieren1 = Datei1->addAction(withAccessLetter(u"Exportieren", 0));
    Exportieren1->setObjectName(QStringLiteral("Exportieren1"));
    Exportieren1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Bearbeiten1 = Datei1->addAction(withAccessLetter(u"Bearbeiten", 2));
    Bearbeiten1->setObjectName(QStringLiteral("Bearbeiten1"));
    Bearbeiten1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    Beenden1 = Datei1->addAction(withAccessLetter(u"Beenden", 0));
    Beenden1->setObjectName(QStringLiteral("Beenden1"));
    bind(Exportieren1, &TForm1::Exportieren1Click);
    bind(Bearbeiten1, &TForm1::Bearbeiten1Click);
    bind(Beenden1, &TForm1::Beenden1Click);

    PopupMenu1 = new QMenu(withAccessLetter(u"Farbe", 0), this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (std::size_t i = 0; i < colourItems.size(); ++i) {
        const ColourItem& row = colourItems[i];
        QAction*& item = this->*row.item;
        item = PopupMenu1->addAction(swatch(textformat::qtColour(book::palette[i].value)),
                                     withAccessLetter(book::palette[i].caption, row.accessLetter));
        item->setObjectName(row.name.toString());
        bind(item, row.click);
    }
    auto* colourButton = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(ToolButton14));
    colourButton->setMenu(PopupMenu1);
    colourButton->setPopupMode(QToolButton::InstantPopup);

    // Every formatting command once more, for the keyboard: the toolbar's own actions, so a
    // menu item runs the same handler and shows the same state as its button.
    Format1 = MainMenu1->addMenu(withAccessLetter(u"Format", 0));
    Format1->setObjectName(QStringLiteral("Format1"));
    Format1->addActions({ToolButton1, ToolButton3, ToolButton4});
    Format1->addSeparator();
    Format1->addActions({ToolButton10, ToolButton11, ToolButton12});
    Format1->addSeparator();
    Format1->addMenu(PopupMenu1);
    Format1->addAction(ToolButton5);

    // The help button's caption is no text for a menu; this item stands in for it and
    // follows its state both ways.
    Hilfe1 = MainMenu1->addMenu(withAccessLetter(u"Hilfe", 0));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    HilfeAnzeigen1 = Hilfe1->addAction(withAccessLetter(u"Hilfe anzeigen", 0));
    HilfeAnzeigen1->setObjectName(QStringLiteral("HilfeAnzeigen1"));
    HilfeAnzeigen1->setCheckable(true);
    connect(HilfeAnzeigen1, &QAction::triggered, ToolButton7, &QAction::trigger);
    connect(ToolButton7, &QAction::toggled, HilfeAnzeigen1, &QAction::setChecked);
}

void TForm1::bind(QAction* action, Handler handler)
{
    connect(action, &QAction::triggered, this,
            [this, action, handler] { runGuarded(action, handler); });
}

void TForm1::runGuarded(QObject* sender, Handler handler)
{
    runHandler(this, [&] { (this->*handler)(sender); });
}

void TForm1::RichEditChange(QObject*)
{
    const book::CaretStatus status = book::caretStatus(*m_surface);
    StatusPanel->setText(status.text);
    QAction* const faceButtons[] = {ToolButton10, ToolButton11, ToolButton12};
    faceButtons[int(status.face)]->setChecked(true);
    switch (status.alignment) {
    case book::taLeftJustify:
        ToolButton1->setChecked(true);
        break;
    case book::taCenter:
        ToolButton3->setChecked(true);
        break;
    case book::taRightJustify:
        ToolButton4->setChecked(true);
        break;
    }
}

void TForm1::ToolButton1Click(QObject*)
{
    book::applyAlignment(*m_commands, book::taLeftJustify);
}

void TForm1::ToolButton3Click(QObject*)
{
    book::applyAlignment(*m_commands, book::taCenter);
}

void TForm1::ToolButton4Click(QObject*)
{
    book::applyAlignment(*m_commands, book::taRightJustify);
}

void TForm1::ToolButton10Click(QObject*)
{
    book::applyFace(*m_commands, book::Face::MagicCards);
}

void TForm1::ToolButton11Click(QObject*)
{
    book::applyFace(*m_commands, book::Face::CenturyGothic);
}

void TForm1::ToolButton12Click(QObject*)
{
    book::applyFace(*m_commands, book::Face::Ostrelan);
}

void TForm1::applyColour(std::size_t paletteRow)
{
    book::applyColour(*m_commands, book::palette[paletteRow].value);
}

void TForm1::Schwarz1Click(QObject*)
{
    applyColour(0);
}

void TForm1::Dunkelgrau1Click(QObject*)
{
    applyColour(1);
}

void TForm1::Hellgrau1Click(QObject*)
{
    applyColour(2);
}

void TForm1::Wei1Click(QObject*)
{
    applyColour(3);
}

void TForm1::Rot1Click(QObject*)
{
    applyColour(4);
}

void TForm1::Gelb1Click(QObject*)
{
    applyColour(5);
}

void TForm1::Grn1Click(QObject*)
{
    applyColour(6);
}

void TForm1::Cyan1Click(QObject*)
{
    applyColour(7);
}

void TForm1::Blau1Click(QObject*)
{
    applyColour(8);
}

void TForm1::Violett1Click(QObject*)
{
    applyColour(9);
}

void TForm1::Exportieren1Click(QObject*)
{
    book::exportBook(*m_commands, *m_exportView);
    // Only a finished export counts: one that failed leaves the book to be asked about.
    RichEdit1->document()->setModified(false);
}

void TForm1::ToolButton17Click(QObject*)
{
    Exportieren1Click(nullptr);
}

void TForm1::Bearbeiten1Click(QObject*)
{
    Memo1->hide();
}

void TForm1::ToolButton16Click(QObject*)
{
    Bearbeiten1Click(nullptr);
}

void TForm1::ToolButton7Click(QObject*)
{
    RichEdit2->setVisible(ToolButton7->isChecked());
}

void TForm1::ToolButton5Click(QObject*)
{
    m_commands->setSelLength(0);
    m_commands->replaceSel(imageTag.toString());
}

void TForm1::Beenden1Click(QObject*)
{
    close();
}

bool TForm1::mayDiscardBook()
{
    const QTextDocument* book = RichEdit1->document();
    if (m_discardAgreed || book->isEmpty() || !book->isModified())
        return true;
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         QStringLiteral("Das Buch wurde seit dem letzten Export geändert."),
                         QMessageBox::Yes | QMessageBox::Cancel, this);
    question.setInformativeText(
        QStringLiteral("Beim Beenden geht der Text verloren. Trotzdem beenden?"));
    question.setDefaultButton(QMessageBox::Cancel);
    return question.exec() == QMessageBox::Yes;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The book lives only in this window: closing it by any way must not lose work
    // silently.
    if (mayDiscardBook())
        event->accept();
    else
        event->ignore();
}
