#pragma once

#include "book/editing_surface.h"
#include "book/vocabulary.h"
#include "thesaurus/thesaurus.h"
#include "window/export_into_memo.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <memory>

class BookTextEdit;
namespace bookwindow {
class BookFile;
class BookGuard;
struct Command;
class FindPanel;
class Notice;
class Services;
class SpellingView;
class ThesaurusDialog;
class FassungenWindow;
class ThesaurusView;
} // namespace bookwindow
class QAction;
class QActionGroup;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTextEdit;
class QToolBar;
class RichEditSurface;
class StatusText;
namespace spelling {
class SpellChecker;
}

// The editor's one window: the book is typed in RichEdit1, its markup shown in Memo1, the
// help in RichEdit2; all three fill the same rectangle, later ones covering earlier ones.
// The handlers are thin: the book logic does the work.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    // Spelling is checked with the German dictionary found in the first of
    // `dictionaryFolders` that has one, read after the page is first painted.
    explicit TForm1(const QStringList& dictionaryFolders, QWidget* parent = nullptr);
    // With `keepsDrafts` false the window keeps no draft of its book, and with
    // `thesaurusFolders` empty it reads no thesaurus (for measuring what each costs).
    TForm1(const QStringList& dictionaryFolders, bool keepsDrafts,
           const QStringList& thesaurusFolders = thesaurus::thesaurusFolders(),
           QWidget* parent = nullptr);
    ~TForm1() override;

    // Components, each under its own name.
    BookTextEdit* RichEdit1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QAction* ToolButton1 = nullptr;
    QAction* ToolButton2 = nullptr;
    QAction* ToolButton3 = nullptr;
    QAction* ToolButton4 = nullptr;
    QList<QIcon> ImageList1;
    QAction* ToolButton6 = nullptr;
    QAction* ToolButton9 = nullptr;
    QAction* ToolButton10 = nullptr;
    QAction* ToolButton11 = nullptr;
    QAction* ToolButton12 = nullptr;
    QAction* ToolButton13 = nullptr;
    QAction* ToolButton14 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Datei1 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* ToolButton5 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Schwarz1 = nullptr;
    QAction* Dunkelgrau1 = nullptr;
    QAction* Hellgrau1 = nullptr;
    QAction* Wei1 = nullptr;
    QAction* Rot1 = nullptr;
    QAction* Gelb1 = nullptr;
    QAction* Grn1 = nullptr;
    QAction* Cyan1 = nullptr;
    QAction* Blau1 = nullptr;
    QAction* Violett1 = nullptr;
    QAction* Exportieren1 = nullptr;
    // The markup view and the help view are made when first asked for: the window's first
    // paint shows neither.
    [[nodiscard]] MarkupMemo* Memo1();
    [[nodiscard]] QTextEdit* RichEdit2();
    QAction* Bearbeiten1 = nullptr;
    QAction* ToolButton15 = nullptr;
    QAction* ToolButton16 = nullptr;
    QAction* ToolButton17 = nullptr;
    QAction* ToolButton18 = nullptr;
    QAction* ToolButton7 = nullptr;

    // Books as files.
    QAction* Neu1 = nullptr;
    QAction* ffnen1 = nullptr;
    QMenu* Zuletztgeffnet1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    // What the book was at each save, and at moments the player named.
    QAction* Fassungfesthalten1 = nullptr;
    QAction* Fassungen1 = nullptr;

    // The keyboard's way to every formatting command and to the help.
    QMenu* Format1 = nullptr;
    QMenu* Hilfe1 = nullptr;
    QAction* HilfeAnzeigen1 = nullptr;

    // Spelling: switched on and off, and the way from one misspelt word to the next.
    QMenu* Extras1 = nullptr;
    QAction* Rechtschreibungprfen1 = nullptr;
    QAction* NchsterFehler1 = nullptr;
    // The thesaurus for the word at the caret, and the book's words and characters counted.
    QAction* Thesaurus1 = nullptr;
    QAction* Statistik1 = nullptr;
    // Finding a word, and renaming a character everywhere.
    QAction* Suchen1 = nullptr;
    QAction* Weitersuchen1 = nullptr;
    QAction* Rckwrtssuchen1 = nullptr;
    QAction* Ersetzen1 = nullptr;

    // The status bar's panel of the caret's place and face, and the one of the book's words.
    StatusText* StatusPanel = nullptr;
    StatusText* WordsPanel = nullptr;
    // Shown in the status bar while no draft of the book can be kept; made when that first
    // happens.
    QLabel* DraftSign = nullptr;
    // News in a bar above the views: a book taken back, a draft that cannot be kept.
    bookwindow::Notice* NoticeLine = nullptr;

    // The editor as the book logic sees it.
    [[nodiscard]] RichEditSurface& surface() const { return *m_surface; }
    [[nodiscard]] spelling::SpellChecker& spelling() const;

    // The surface the commands work through: the editor's, unless a test puts another in
    // front of it.
    void setCommandSurface(book::EditingSurface& surface) { m_commands = &surface; }

    // Handlers. The sender is the component that fired the event; none of them uses it.
    void RichEditChange(QObject* Sender);
    void ToolButton1Click(QObject*) { alignParagraphs(book::taLeftJustify); }
    void ToolButton3Click(QObject*) { alignParagraphs(book::taCenter); }
    void ToolButton4Click(QObject*) { alignParagraphs(book::taRightJustify); }
    void ToolButton10Click(QObject*) { setFace(book::Face::MagicCards); }
    void ToolButton11Click(QObject*) { setFace(book::Face::CenturyGothic); }
    void ToolButton12Click(QObject*) { setFace(book::Face::Ostrelan); }
    void Schwarz1Click(QObject*) { setColour(book::clBlack); }
    void Dunkelgrau1Click(QObject*) { setColour(book::clGray); }
    void Hellgrau1Click(QObject*) { setColour(book::clSilver); }
    void Wei1Click(QObject*) { setColour(book::clWhite); }
    void Rot1Click(QObject*) { setColour(book::clRed); }
    void Gelb1Click(QObject*) { setColour(book::clYellow); }
    void Grn1Click(QObject*) { setColour(book::clGreen); }
    void Cyan1Click(QObject*) { setColour(book::clAqua); }
    void Blau1Click(QObject*) { setColour(book::clBlue); }
    void Violett1Click(QObject*) { setColour(book::clFuchsia); }
    void Exportieren1Click(QObject* Sender);
    void ToolButton17Click(QObject*) { Exportieren1Click(nullptr); }
    void Bearbeiten1Click(QObject* Sender);
    void ToolButton16Click(QObject*) { Bearbeiten1Click(nullptr); }
    void ToolButton7Click(QObject* Sender);
    void ToolButton5Click(QObject* Sender);
    void Beenden1Click(QObject*) { close(); }
    void Rechtschreibungprfen1Click(QObject* Sender);
    void NchsterFehler1Click(QObject* Sender);
    void Thesaurus1Click(QObject* Sender);
    void Statistik1Click(QObject* Sender);
    void Suchen1Click(QObject* Sender);
    void Weitersuchen1Click(QObject* Sender);
    void Rckwrtssuchen1Click(QObject* Sender);
    void Ersetzen1Click(QObject* Sender);
    void Neu1Click(QObject* Sender);
    void ffnen1Click(QObject* Sender);
    void Speichern1Click(QObject* Sender);
    void Speichernunter1Click(QObject* Sender);
    void Fassungfesthalten1Click(QObject* Sender);
    void Fassungen1Click(QObject* Sender);

    // The file the book is kept in.
    [[nodiscard]] bookwindow::BookFile& bookFile() const { return *m_file; }
    [[nodiscard]] bookwindow::BookGuard& bookGuard() const { return *m_guard; }
    // Opens the book in the file at `path`: in this window when its book is blank, else in a
    // new window of its own. False, and the player told, when it could not be opened.
    bool openBook(const QString& path);

    // The panel for finding and replacing, made when first asked for.
    [[nodiscard]] bookwindow::FindPanel& findPanel();
    // The synonyms on the page, and the thesaurus's own dialog, made when first asked for.
    [[nodiscard]] bookwindow::ThesaurusView& thesaurus() const { return *m_thesaurus; }
    [[nodiscard]] bookwindow::ThesaurusDialog& thesaurusDialog();
    // The book's Fassungen, made when first asked for.
    [[nodiscard]] bookwindow::FassungenWindow& fassungenWindow();

    // The text the image command inserts.
    static constexpr QStringView imageTag = u"<IMG SRC=\"test.tga\" WIDTH=\"128\" HEIGHT=\"128\">";

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    using Handler = void (TForm1::*)(QObject*);

    // What the alignment, face and colour commands do, each for the value of its row.
    void alignParagraphs(book::TAlignment alignment);
    void setFace(book::Face face);
    void setColour(book::TColor colour);

    void createViews();
    // Spelling checked in RichEdit1 with the dictionary found in `dictionaryFolders`, and
    // the synonyms of the thesaurus found in `thesaurusFolders`.
    void createSpelling(const QStringList& dictionaryFolders, const QStringList& thesaurusFolders);
    // The close question, and a draft of the book kept while it is written for taking it
    // back after a crash.
    void createGuard(bool keepsDrafts);
    void createStatusBar();
    void createActions();
    void createColourMenu();
    void createToolBar();
    void createMenus();
    // The component of `command`, made, captioned and bound to its handler.
    QAction* makeAction(const bookwindow::Command& command, QStringView caption);
    void bind(QAction* action, Handler handler);
    // The view the user sees: help, markup or the editor.
    [[nodiscard]] QWidget* viewOnTop() const;
    // Gives it the keyboard focus.
    void focusViewOnTop();
    // Hides what covers the book, as "Bearbeiten" and the help button do. Every command that
    // changes the book calls it first: the player sees the change, and the next export holds
    // it, rather than a hidden book changing under the markup shown.
    void showBook();
    void runGuarded(QObject* sender, Handler handler);

    RichEditSurface* m_surface = nullptr;
    book::EditingSurface* m_commands = nullptr;
    QGridLayout* m_viewStack = nullptr; // the one cell the three views share
    MarkupMemo* m_markupView = nullptr; // Memo1, once made
    QTextEdit* m_helpView = nullptr;    // RichEdit2, once made
    std::unique_ptr<ExportIntoMemo> m_exportView;
    // Shared with every other window: the window only holds its part.
    std::shared_ptr<bookwindow::Services> m_services;
    bookwindow::SpellingView* m_spelling = nullptr;
    bookwindow::FindPanel* m_find = nullptr;
    bookwindow::ThesaurusView* m_thesaurus = nullptr;
    bookwindow::ThesaurusDialog* m_thesaurusDialog = nullptr;
    bookwindow::FassungenWindow* m_fassungen = nullptr;
    bookwindow::BookFile* m_file = nullptr;
    std::unique_ptr<bookwindow::BookGuard> m_guard;
};
