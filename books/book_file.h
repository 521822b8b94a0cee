#pragma once

#include "files/book_file.h"
#include "history/fassung.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

class QMenu;
class QTextEdit;
class QThread;
class TextGate;

namespace bookwindow {

class Notice;

// Makes a window for a book of its own, not shown yet; the window holds its BookFile.
using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// The book in the file at `path`, a page read as a paste of its HTML.
[[nodiscard]] files::OpenedBook readBook(const QString& path);

// What the file dialogs offer, a book first.
inline const QString bookFileTypes =
    QStringLiteral("Vardenholm-Bücher (*.buch);;Textdateien (*.txt);;HTML-Seiten (*.html "
                   "*.htm);;Alle Dateien (*)");

// The one sentence that tells how many lines of markup were read as well as they could be.
[[nodiscard]] QString looseReadingText(const LooseLines& loose);
// The sentence that tells which encoding was assumed for which lines of a file; empty when
// the file said its own.
[[nodiscard]] QString encodingText(const files::DecodedText& encoding);

// The file a window's book is kept in: opening one into the empty editor, saving to it off
// the key's path, the window's title, and another program's change to it. The window's
// modified flag says what is kept nowhere: changed since the last save, or for a book
// without a file since its last export. A text or a page that was opened is imported: the
// book has no file of its own until it is saved as one, and the file it came from is never
// written unless the player picks it by name.
class BookFile : public QObject {
    Q_OBJECT
public:
    // The book in `editor` of `window`, which owns it, put in through `gate`; news goes to
    // `notice`. A book opened while this one is not blank goes into a window of its own,
    // which `makeWindow` makes.
    BookFile(QWidget* window, QTextEdit* editor, TextGate& gate, Notice* notice,
             WindowMaker makeWindow);
    // Waits for a save in flight; the window's close told of it already.
    ~BookFile() override;

    [[nodiscard]] bool hasFile() const { return !m_path.isEmpty(); }
    // The book's own file; empty without one.
    [[nodiscard]] const QString& path() const { return m_path; }
    // The file the book was opened from, its own or one it was imported from.
    // The window the book is shown in.
    [[nodiscard]] QWidget* window() const { return m_window; }
    // Whether its window was shown and closed since: it holds the book no longer, even
    // where it waits to be deleted. A window not shown yet is being made, and holds it.
    [[nodiscard]] bool closed() const;
    [[nodiscard]] const QString& openedFrom() const { return hasFile() ? m_path : m_imported; }
    // The file's name, as the title and the questions show it.
    [[nodiscard]] QString name() const;
    // No file, no text and nothing changed: the window a book may be opened into.
    [[nodiscard]] bool isBlank() const;
    // Whether the book, having no file, was ever exported in this window.
    [[nodiscard]] bool wasExported() const { return m_exported; }
    // The book was exported: for a book without a file, what is kept.
    void exported();

    // Opens the book in the file at `path` for the player: the window that holds it already
    // comes forward; else it opens here when this book is blank, or in a new window. False,
    // and the player told, when it could not be opened.
    bool openBook(const QString& path);
    void openBooks(const QStringList& paths);
    // Asks which books to open, beginning in this book's folder, and opens them.
    void askAndOpen();
    // Fills `menu` with the books opened last, each opened as openBook opens it.
    void showRecentBooks(QMenu* menu);

    // Puts the book read from `path` into the editor in place of what it holds, as the book
    // of that file, unchanged and without an undo step before it. False, with the player told
    // over `teller`'s window, when it cannot be read or does not fit.
    bool open(const QString& path, const files::OpenedBook& opened, QWidget* teller);
    // Saves the book to its file, or asks for one; with `waiting`, returns only when it is on
    // the disk. False when it was not saved: cancelled, or failed and told.
    bool save(bool waiting = false);
    bool saveAs(bool waiting = false);
    // Returns once no save is in flight, nor the keeping of its Fassung.
    void waitForSave();
    [[nodiscard]] bool isSaving() const { return m_saving != nullptr; }

    // The book taken back from a draft belongs to `path`, which was as `stamp` says when the
    // draft was written: it keeps its unsaved changes, and the player hears whether the
    // file changed since.
    void takeBackFrom(const QString& path, const files::Stamp& stamp);
    // Says once when the file changed on disk since it was read or saved, offering to load
    // it again: for when the window becomes active.
    void lookAtDisk();

    // The book as its file would hold it now, saved or not.
    [[nodiscard]] QByteArray currentBytes() const;
    // The folder of the book's Fassungen: its file's, or, for a book without one, a folder
    // of its own until it is saved.
    [[nodiscard]] QString fassungenFolder();
    // Keeps the book as it is now, saved or not, as a Fassung; the fault says why it could
    // not be kept. An automatic one is not kept twice.
    userfiles::WriteFault keepFassung(history::Kind kind, const QString& name = {});
    // Puts the Fassung in the file at `markupPath` in place of the book as one undo step,
    // after keeping the book as it is; the book is then unsaved. False, and the player told,
    // when it could not be read or does not fit.
    bool restoreFassung(const QString& markupPath);
    // Opens the Fassung in the file at `markupPath` in a new window, a book without a file.
    bool openFassungAsNew(const QString& markupPath);

signals:
    // The book belongs to another file now (opened or saved as), known as `stamp` says.
    void fileChanged(const QString& path, const files::Stamp& stamp);
    // A book was opened or saved under `path`, or `imported` from it: one for the books
    // opened last.
    void used(const QString& path, bool imported);
    // A book was opened from a file: the window shows it.
    void opened();
    // A Fassung was kept or could not be: a list of them shows it.
    void fassungenChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFile(const QString& path, const files::Stamp& stamp);
    void showTitle();
    // The book's markup lines, as the export writes them.
    [[nodiscard]] QStringList markupLines() const;
    void reload();
    // Puts the book `opened` from `path` in place of the editor's, as one undo step when
    // `undoable`.
    bool replaceBook(const QString& path, const files::OpenedBook& opened, QWidget* teller,
                     bool undoable);
    // Puts `opened` in place of the editor's book, as one undo step; false, with the player
    // told over `teller`'s window, when it does not fit.
    bool putIn(const QString& path, const files::OpenedBook& opened, QWidget* teller);
    [[nodiscard]] bool mayOverwrite();
    // Where "Speichern unter" begins, and the name it proposes.
    [[nodiscard]] QString proposedPath() const;
    [[nodiscard]] bool startSave(const QString& path, bool waiting);
    void waitForBook();
    void completeSave();
    struct Save;
    void finishSave(const Save& save);
    // Keeps the bytes just saved among the file's Fassungen, those kept in `earlier` moved
    // there with them.
    void keepSaved(const QString& earlier, const QByteArray& bytes);
    void keepNext();
    void completeKeeping();

    // A save in flight: the file is written on a thread of its own.
    struct Save {
        QThread* thread = nullptr;
        QString path;
        QByteArray bytes; // what it writes
        files::SavedBook result;
        userfiles::WriteFault fassung; // why the file's old bytes are missing from its Fassungen
        int serial = 0;
    };
    // The Fassung of a save, kept on a thread of its own once the file is written.
    struct Keep {
        QThread* thread = nullptr;
        QString path;
        QString earlier; // the folder of the Fassungen kept before the book had this file
        QByteArray bytes;
        QDateTime time; // when the book was saved
        userfiles::WriteFault fault;
    };

    QWidget* m_window;
    QTextEdit* m_editor;
    TextGate& m_gate;
    Notice* m_notice;
    WindowMaker m_makeWindow;
    bool m_shown = false; // its window was shown
    QString m_path;
    QString m_imported; // the text or page the book was read from, without a file of its own
    bool m_exported = false;
    files::Stamp m_stamp; // the file as last read or written
    files::Stamp m_told;  // the change on disk last told, not to tell it twice
    std::unique_ptr<Save> m_saving;
    std::unique_ptr<Keep> m_keeping;
    std::deque<std::unique_ptr<Keep>> m_toKeep;
    bool m_fileKept = false; // the file's bytes are among its Fassungen
    int m_saves = 0;
    bool m_saveSucceeded = false; // what the last save came to
    QString m_fassungen;          // the folder of its Fassungen, once it has one
};

} // namespace bookwindow
