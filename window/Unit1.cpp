#include "window/Unit1.h"

#include "bars/accessible_commands.h"
#include "bars/fassungen_window.h"
#include "bars/find_panel.h"
#include "bars/notice.h"
#include "bars/refusals.h"
#include "bars/thesaurus_dialog.h"
#include "book/book_export.h"
#include "book/caret_status.h"
#include "book/paragraph_commands.h"
#include "books/book_file.h"
#include "books/book_guard.h"
#include "editor/book_text_edit.h"
#include "editor/command_state.h"
#include "editor/page_look.h"
#include "editor/services.h"
#include "editor/spelling_view.h"
#include "editor/thesaurus_view.h"
#include "spelling/spell_checker.h"
#include "surface/rich_edit_surface.h"
#include "surface/text_formats.h"
#include "userfiles/program.h"
#include "userfiles/user_data.h"
#include "window/application_setup.h"
#include "window/book_numbers.h"
#include "window/command_rows.h"
#include "window/handler_guard.h"
#include "window/icons.h"
#include "window/no_tool_tips.h"
#include "window/pictures.h"
#include "window/status_text.h"
#include "window/window_setup.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace bookwindow;

TForm1::TForm1(QWidget* parent) : TForm1(spelling::dictionaryFolders(), parent) {}

TForm1::TForm1(const QStringList& dictionaryFolders, QWidget* parent)
    : TForm1(dictionaryFolders, true, thesaurus::thesaurusFolders(), parent)
{
}

TForm1::TForm1(const QStringList& dictionaryFolders, bool keepsDrafts,
               const QStringList& thesaurusFolders, QWidget* parent)
    : QMainWindow(parent)
{
    installAccessibleCommands();
    installStandInFaces();
    setWindowTitle(programName.toString());
    setWindowIcon(programIcon());
    setFont(windowFont());
    for (const std::u16string_view name : pictures)
        ImageList1 << toolbarPicture(name);

    createViews();
    createSpelling(dictionaryFolders, thesaurusFolders);
    createGuard(keepsDrafts);
    createStatusBar();
    createActions();
    createColourMenu();
    createToolBar();
    createMenus();

    // The client area below the menu bar is 736 x 609; the frame is the window system's.
    resize(736, 609 + MainMenu1->sizeHint().height());
    fitToScreen(*this);

    RichEdit1->setFocus();
}

// The guard's draft goes first, while the editor whose book it keeps is still there.
TForm1::~TForm1()
{
    m_guard.reset();
}

spelling::SpellChecker& TForm1::spelling() const
{
    return m_spelling->checker();
}

void TForm1::createViews()
{
    auto* client = new QWidget(this);
    auto* stack = new QGridLayout(client);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    setCentralWidget(client);

    // One cell for all three views: each fills the rectangle and a later one lies above. The
    // notice, when there is one, is a bar of its own above them.
    RichEdit1 = new BookTextEdit(client);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFont(BookTextEdit::pageFont());
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    stack->addWidget(RichEdit1, 1, 0);
    m_surface = new RichEditSurface(RichEdit1, RichEdit1->gate(), this);
    m_commands = m_surface;
    m_surface->setSelectionChangeHandler(
        [this] { runGuarded(RichEdit1, &TForm1::RichEditChange); });

    m_viewStack = stack;

    NoticeLine = new Notice(client);
    stack->addWidget(NoticeLine, 0, 0);
    // Answered from the keyboard, the bar gives the keys back to the view the player sees.
    connect(NoticeLine, &Notice::closed, this, [this](bool hadKeyboard) {
        if (hadKeyboard)
            focusViewOnTop();
    });
    // A key refused at a limit must not send the next keys into a box.
    connect(RichEdit1, &BookTextEdit::refused, this,
            [this](BookLength::Verdict verdict, Attempt attempt, bool byKey) {
                tellRefusal(NoticeLine, refusalText(verdict, attempt), byKey);
            });
    connect(RichEdit1, &BookTextEdit::readLoosely, this,
            [this](LooseLines loose) { NoticeLine->tell(looseReadingText(loose)); });
    connect(m_surface, &RichEditSurface::refused, this, [this](BookLength::Verdict verdict) {
        showRefusal(this, refusalText(verdict, Attempt::Insertion));
    });
}

void TForm1::createGuard(bool keepsDrafts)
{
    m_file = new BookFile(this, RichEdit1, RichEdit1->gate(), NoticeLine,
                          [] { return std::unique_ptr<QWidget>(newWindow()); });
    connect(m_file, &BookFile::opened, this, &TForm1::showBook);
    // Opened once the drop has returned: the file manager's drag is over before any box.
    connect(RichEdit1, &BookTextEdit::filesDropped, m_file, &BookFile::openBooks,
            Qt::QueuedConnection);
    m_guard = std::make_unique<BookGuard>(this, RichEdit1, RichEdit1->gate(), NoticeLine, m_file,
                                          keepsDrafts);
}

MarkupMemo* TForm1::Memo1()
{
    if (m_markupView)
        return m_markupView;
    m_markupView = new MarkupMemo(centralWidget());
    m_markupView->hide();
    m_viewStack->addWidget(m_markupView, 1, 0);
    m_exportView = std::make_unique<ExportIntoMemo>(m_markupView);
    // Above the book and below the help, in the focus chain between the two, whichever of
    // them came first.
    setTabOrder(RichEdit1, m_markupView);
    if (m_helpView) {
        m_markupView->stackUnder(m_helpView);
        setTabOrder(m_markupView, m_helpView);
    }
    return m_markupView;
}

QTextEdit* TForm1::RichEdit2()
{
    if (m_helpView)
        return m_helpView;
    m_helpView = makeHelpView(centralWidget());
    m_helpView->hide();
    m_viewStack->addWidget(m_helpView, 1, 0);
    m_helpView->raise();
    setTabOrder(m_markupView ? static_cast<QWidget*>(m_markupView) : RichEdit1, m_helpView);
    return m_helpView;
}

void TForm1::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    StatusPanel = new StatusText(book::initialStatusText.toString(), StatusBar1);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusBar1->addWidget(StatusPanel, 1);
    WordsPanel = makeWordsPanel(RichEdit1->document(), StatusBar1);
    connect(m_guard.get(), &BookGuard::keepingDrafts, StatusBar1,
            [this](bool keeping) { showDraftKeeping(StatusBar1, DraftSign, keeping); });
    setStatusBar(StatusBar1);
}

QAction* TForm1::makeAction(const Command& command, QStringView caption)
{
    QAction*& action = this->*command.action;
    const QIcon picture = command.image >= 0 ? ImageList1.value(command.image) : QIcon();
    action = new QAction(picture, withAccessLetter(caption, command.accessLetter), this);
    action->setObjectName(command.name.toString());
    if (!command.hint.isEmpty())
        setHint(action, command.hint.toString());
    if (command.shortcut != QKeyCombination())
        action->setShortcut(QKeySequence(command.shortcut));
    if (command.handler)
        bind(action, command.handler);
    return action;
}

void TForm1::createActions()
{
    // A check button of a group is down from the start when it shows the new document's value.
    const auto checkable = [](QAction* action, QActionGroup* group, bool down) {
        action->setCheckable(true);
        action->setChecked(down);
        if (group)
            group->addAction(action);
    };
    auto* alignmentGroup = new QActionGroup(this);
    for (const AlignmentCommand& row : alignmentCommands)
        checkable(makeAction(row.command, row.command.caption), alignmentGroup,
                  row.value == book::initialAlignment);
    auto* faceGroup = new QActionGroup(this);
    for (const FaceCommand& row : faceCommands)
        checkable(makeAction(row.command, book::faceName(row.value)), faceGroup,
                  row.value == book::initialFace);
    auto* viewGroup = new QActionGroup(this);
    for (const Command& row : viewCommands)
        checkable(makeAction(row, row.caption), viewGroup, false);
    checkable(makeAction(helpButton, helpButton.caption), nullptr, false);
    makeAction(imageButton, imageButton.caption);
    makeAction(colourButton, colourButton.caption);
    for (const ColourCommand& row : colourCommands)
        makeAction(row.command, book::paletteEntry(row.value)->caption)
            ->setIcon(swatch(textformat::qtColour(row.value)));

    for (const Command& row : bookFileCommands)
        makeAction(row, row.caption);
    for (const Command& row : historyCommands)
        makeAction(row, row.caption);
    for (const Command& row : fileCommands)
        makeAction(row, row.caption);
    // The help button's caption is no text for a menu; this item stands in for it and
    // follows its state both ways.
    makeAction(showHelpItem, showHelpItem.caption)->setCheckable(true);

    for (const Command& row : extrasCommands)
        makeAction(row, row.caption);
    for (const Command& row : findCommands)
        makeAction(row, row.caption);
    Rechtschreibungprfen1->setCheckable(true);
    m_spelling->showStateOn(Rechtschreibungprfen1, NchsterFehler1);
    m_thesaurus->showStateOn(Thesaurus1);
    connect(HilfeAnzeigen1, &QAction::triggered, ToolButton7, &QAction::trigger);
    connect(ToolButton7, &QAction::toggled, HilfeAnzeigen1, &QAction::setChecked);
}

void TForm1::createColourMenu()
{
    PopupMenu1 = new QMenu(withAccessLetter(u"Farbe", 0), this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const ColourCommand& row : colourCommands)
        PopupMenu1->addAction(this->*row.command.action);
}

void TForm1::createSpelling(const QStringList& dictionaryFolders,
                            const QStringList& thesaurusFolders)
{
    const auto refuseReplacement = [this](BookLength::Verdict verdict) {
        showRefusal(this, refusalText(verdict, Attempt::Replacement));
    };
    // The synonyms first: the corrections of a misspelt word go above them in the menu.
    m_services = Services::shared({dictionaryFolders, thesaurusFolders,
                                   userfiles::userDataPath(userfiles::wordListFile),
                                   userfiles::userDataPath(userfiles::settingsFile), gameWords()});
    m_thesaurus = new ThesaurusView(RichEdit1, RichEdit1->gate(), m_services);
    RichEdit1->attach(m_thesaurus);
    connect(m_thesaurus, &ThesaurusView::refused, this, refuseReplacement);
    connect(m_thesaurus, &ThesaurusView::thesaurusAsked, this,
            [this](int position) { thesaurusDialog().openFor(position); });
    m_spelling = new SpellingView(RichEdit1, RichEdit1->gate(), m_services);
    RichEdit1->attach(m_spelling);
    connect(m_spelling, &SpellingView::refused, this, refuseReplacement);
    connect(m_spelling, &SpellingView::failed, NoticeLine,
            [this](const userfiles::WriteFault& fault) {
                NoticeLine->tell(ownWordsFailureText(fault));
            });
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
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    auto* noToolTips = new NoToolTips(ToolBar1);

    const auto gap = [this](const Gap& row) {
        auto* space = new QWidget(ToolBar1);
        space->setFixedWidth(row.width);
        QAction*& action = this->*row.action;
        action = ToolBar1->addWidget(space);
        action->setObjectName(row.name.toString());
    };
    const auto button = [this, noToolTips](const Command& row) {
        QAction* action = this->*row.action;
        ToolBar1->addAction(action);
        QWidget* widget = ToolBar1->widgetForAction(action);
        widget->setFixedSize(23, 22);
        widget->installEventFilter(noToolTips);
    };
    gap(gapBeforeAlignments);
    for (const AlignmentCommand& row : alignmentCommands)
        button(row.command);
    gap(gapBeforeFaces);
    for (const FaceCommand& row : faceCommands)
        button(row.command);
    gap(gapBeforeColour);
    button(colourButton);
    auto* colourWidget = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(ToolButton14));
    colourWidget->setMenu(PopupMenu1);
    colourWidget->setPopupMode(QToolButton::InstantPopup);
    gap(gapBeforeImage);
    button(imageButton);
    gap(gapBeforeViews);
    for (const Command& row : viewCommands)
        button(row);
    gap(gapBeforeHelp);
    button(helpButton);
}

void TForm1::createMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    Datei1 = MainMenu1->addMenu(withAccessLetter(u"Datei", 0));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    for (const Command& row : bookFileCommands) {
        Datei1->addAction(this->*row.action);
        if (row.action != &TForm1::ffnen1)
            continue;
        Zuletztgeffnet1 = Datei1->addMenu(withAccessLetter(u"Zuletzt geöffnet", 0));
        Zuletztgeffnet1->setObjectName(QStringLiteral("Zuletztgeffnet1"));
        // Read when it opens, not at start: another window may have changed the list.
        connect(Zuletztgeffnet1, &QMenu::aboutToShow, this,
                [this] { m_file->showRecentBooks(Zuletztgeffnet1); });
        Datei1->addSeparator();
    }
    Datei1->addSeparator();
    for (const Command& row : historyCommands)
        Datei1->addAction(this->*row.action);
    Datei1->addSeparator();
    for (const Command& row : fileCommands)
        Datei1->addAction(this->*row.action);
    // F10 opens the first menu, as on the desktop the program comes from.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { MainMenu1->setActiveAction(Datei1->menuAction()); });

    // Every formatting command once more, for the keyboard: the toolbar's own actions, so a
    // menu item runs the same handler and shows the same state as its button.
    Format1 = MainMenu1->addMenu(withAccessLetter(u"Format", 0));
    Format1->setObjectName(QStringLiteral("Format1"));
    for (const AlignmentCommand& row : alignmentCommands)
        Format1->addAction(this->*row.command.action);
    Format1->addSeparator();
    for (const FaceCommand& row : faceCommands)
        Format1->addAction(this->*row.command.action);
    Format1->addSeparator();
    Format1->addMenu(PopupMenu1);
    Format1->addAction(this->*imageButton.action);

    Extras1 = MainMenu1->addMenu(withAccessLetter(u"Extras", 1));
    Extras1->setObjectName(QStringLiteral("Extras1"));
    for (const Command& row : extrasCommands)
        Extras1->addAction(this->*row.action);
    Extras1->addSeparator();
    for (const Command& row : findCommands)
        Extras1->addAction(this->*row.action);

    Hilfe1 = MainMenu1->addMenu(withAccessLetter(u"Hilfe", 0));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    Hilfe1->addAction(HilfeAnzeigen1);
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
    (this->*commandFor(faceCommands, status.face).action)->setChecked(true);
    (this->*commandFor(alignmentCommands, status.alignment).action)->setChecked(true);
}

void TForm1::alignParagraphs(book::TAlignment alignment)
{
    showBook();
    book::applyAlignment(*m_commands, alignment);
}

void TForm1::setFace(book::Face face)
{
    showBook();
    book::applyFace(*m_commands, face);
}

void TForm1::setColour(book::TColor colour)
{
    showBook();
    book::applyColour(*m_commands, colour);
}

void TForm1::Exportieren1Click(QObject*)
{
    // The keys go to what is seen: the markup view, unless the help covers it; also when
    // the export fails halfway.
    Memo1()->show();
    focusViewOnTop();
    book::exportBook(*m_commands, *m_exportView);
    // Only a finished export counts: one that failed leaves the book to be asked about.
    m_file->exported();
}

void TForm1::Bearbeiten1Click(QObject*)
{
    if (m_markupView)
        m_markupView->hide();
    focusViewOnTop();
}

void TForm1::ToolButton7Click(QObject*)
{
    if (ToolButton7->isChecked())
        RichEdit2()->show();
    else if (m_helpView)
        m_helpView->hide();
    focusViewOnTop();
}

QWidget* TForm1::viewOnTop() const
{
    const auto shown = [](const QWidget* view) { return view && !view->isHidden(); };
    return shown(m_helpView)     ? m_helpView
           : shown(m_markupView) ? static_cast<QWidget*>(m_markupView)
                                 : RichEdit1;
}

void TForm1::focusViewOnTop()
{
    // Typing, Delete or Ctrl+A, Ctrl+C must reach what the user sees, never a book hidden
    // beneath it. The editor keeps its caret, selection and scroll position meanwhile.
    viewOnTop()->setFocus(Qt::OtherFocusReason);
}

void TForm1::ToolButton5Click(QObject*)
{
    showBook();
    m_commands->setSelLength(0);
    m_commands->replaceSel(imageTag.toString());
}

void TForm1::Rechtschreibungprfen1Click(QObject*)
{
    // The checker's change shows the new state.
    if (const userfiles::WriteFault fault =
            m_spelling->setSwitchedOn(Rechtschreibungprfen1->isChecked());
        fault.failed())
        NoticeLine->tell(settingsFailureText(fault));
}

void TForm1::NchsterFehler1Click(QObject*)
{
    // Only in the book itself, when it is on top.
    if (viewOnTop() != RichEdit1)
        return;
    if (m_spelling->selectNextMisspelling()) {
        RichEdit1->openContextMenuAtCaret();
        return;
    }
    QApplication::beep();
    NoticeLine->tell(QStringLiteral("Keine Rechtschreibfehler gefunden."));
}

void TForm1::Thesaurus1Click(QObject*)
{
    showBook();
    thesaurusDialog().openFor();
}

void TForm1::Statistik1Click(QObject*)
{
    showStatistics(this, RichEdit1->document());
}

bookwindow::ThesaurusDialog& TForm1::thesaurusDialog()
{
    if (!m_thesaurusDialog)
        m_thesaurusDialog = new ThesaurusDialog(m_thesaurus, RichEdit1, this);
    return *m_thesaurusDialog;
}

bookwindow::FindPanel& TForm1::findPanel()
{
    if (!m_find) {
        // Below the views, across the window: it takes its height from the page.
        auto* client = centralWidget();
        m_find = new FindPanel(RichEdit1, client);
        static_cast<QGridLayout*>(client->layout())->addWidget(m_find, 2, 0);
        // With the bar closed, F3 says in the status line when it went round the book.
        connect(m_find, &FindPanel::said, this, [this](const QString& text) {
            StatusBar1->showMessage(text, 5000);
            announce(StatusBar1, text);
        });
    }
    return *m_find;
}

void TForm1::showBook()
{
    Bearbeiten1Click(nullptr);
    if (ToolButton7->isChecked())
        ToolButton7->trigger();
}

void TForm1::Suchen1Click(QObject*)
{
    showBook();
    findPanel().open(false);
}

void TForm1::Weitersuchen1Click(QObject*)
{
    showBook();
    findPanel().findNext();
}

void TForm1::Rckwrtssuchen1Click(QObject*)
{
    showBook();
    findPanel().findNext(true);
}

void TForm1::Ersetzen1Click(QObject*)
{
    showBook();
    findPanel().open(true);
}

void TForm1::Neu1Click(QObject*)
{
    newWindow()->show();
}

void TForm1::ffnen1Click(QObject*)
{
    m_file->askAndOpen();
}

void TForm1::Speichern1Click(QObject*)
{
    m_file->save();
}

void TForm1::Speichernunter1Click(QObject*)
{
    m_file->saveAs();
}

void TForm1::Fassungfesthalten1Click(QObject*)
{
    // Asked beside the book, not in a loop of its own: the window stays the player's.
    auto* ask = new QInputDialog(this);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setObjectName(QStringLiteral("FassungName"));
    ask->setWindowTitle(QStringLiteral("Fassung festhalten"));
    ask->setLabelText(QStringLiteral("Unter welchem Namen soll das Buch, wie es jetzt ist, "
                                     "festgehalten werden?"));
    ask->setOkButtonText(QStringLiteral("Festhalten"));
    ask->setCancelButtonText(QStringLiteral("Abbrechen"));
    connect(ask, &QInputDialog::textValueSelected, this, [this](const QString& text) {
        const QString name = text.simplified();
        if (name.isEmpty())
            return;
        if (const userfiles::WriteFault fault = m_file->keepFassung(history::Kind::Named, name);
            fault.failed())
            NoticeLine->tell(bookwindow::fassungMissingText(fault));
        else
            NoticeLine->tell(QStringLiteral("Die Fassung „%1“ ist festgehalten.").arg(name));
    });
    ask->open();
}

void TForm1::Fassungen1Click(QObject*)
{
    bookwindow::FassungenWindow& window = fassungenWindow();
    window.refresh();
    window.show();
    window.raise();
    window.activateWindow();
    window.list()->setFocus();
}

bookwindow::FassungenWindow& TForm1::fassungenWindow()
{
    using bookwindow::FassungenWindow;
    if (m_fassungen)
        return *m_fassungen;
    bookwindow::FormatNames names;
    for (const bookwindow::AlignmentCommand& row : bookwindow::alignmentCommands)
        names.alignments.at(row.value) = row.command.caption.toString();
    m_fassungen = new FassungenWindow([this] { return m_file->fassungenFolder(); },
                                      [this] { return m_file->currentBytes(); }, names, this);
    connect(m_file, &bookwindow::BookFile::fassungenChanged, m_fassungen, [this] {
        if (m_fassungen->isVisible())
            m_fassungen->refresh();
    });
    // Named after the book, as its window is.
    const auto nameAfter = [this](QString title) {
        m_fassungen->setWindowTitle(QStringLiteral("Fassungen – ") +
                                    title.remove(QLatin1String("[*]")));
    };
    nameAfter(windowTitle());
    connect(this, &QWidget::windowTitleChanged, m_fassungen, nameAfter);
    connect(m_fassungen, &FassungenWindow::restoreAsked, this, [this](const QString& path) {
        showBook();
        if (m_file->restoreFassung(path)) {
            activateWindow();
            RichEdit1->setFocus();
        }
    });
    connect(m_fassungen, &FassungenWindow::openAsked, this,
            [this](const QString& path) { m_file->openFassungAsNew(path); });
    return *m_fassungen;
}

bool TForm1::openBook(const QString& path)
{
    return m_file->openBook(path);
}

bool TForm1::event(QEvent* event)
{
    // Another program may have changed the file while the player was elsewhere.
    if (event->type() == QEvent::WindowActivate)
        m_file->lookAtDisk();
    return QMainWindow::event(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The book lives only in this window: closing it by any way must not lose work silently.
    event->setAccepted(m_guard->mayClose());
}
