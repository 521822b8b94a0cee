#include "books/book_file.h"

#include "bars/notice.h"
#include "bars/refusals.h"
#include "book/word_characters.h"
#include "books/book_windows.h"
#include "books/recent_books.h"
#include "history/shelf.h"
#include "surface/html_paste.h"
#include "surface/kept_nowhere.h"
#include "surface/markup_lines.h"
#include "surface/text_gate.h"
#include "userfiles/program.h"
#include "userfiles/user_data.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

namespace bookwindow {
namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString looseReadingText(const LooseLines& loose)
{
    return loose.count == 1
               ? QStringLiteral("Eine Zeile war nicht genau so geschrieben, wie der Editor "
                                "Bücher schreibt, und wurde so gut wie möglich gelesen: Zeile %1.")
                     .arg(loose.first)
               : QStringLiteral("%1 Zeilen waren nicht genau so geschrieben, wie der Editor "
                                "Bücher schreibt, und wurden so gut wie möglich gelesen; die "
                                "erste ist Zeile %2.")
                     .arg(loose.count)
                     .arg(loose.first);
}

QString encodingText(const files::DecodedText& encoding)
{
    const QString saved = QStringLiteral(" Beim Speichern wird das Buch in UTF-8 geschrieben.");
    if (encoding.utf16WithoutMark)
        return QStringLiteral(
                   "Die Datei wurde als UTF-16 ohne Kennung (Byte Order Mark) gelesen.") +
               saved;
    if (encoding.codePageLines == 1)
        return QStringLiteral("Zeile %1 war nicht in UTF-8 geschrieben und wurde als Windows-1252 "
                              "(Westeuropäisch) gelesen.")
                   .arg(encoding.firstCodePageLine) +
               saved;
    if (encoding.codePageLines > 1)
        return QStringLiteral("%1 Zeilen waren nicht in UTF-8 geschrieben und wurden als "
                              "Windows-1252 (Westeuropäisch) gelesen; die erste ist Zeile %2.")
                   .arg(encoding.codePageLines)
                   .arg(encoding.firstCodePageLine) +
               saved;
    return {};
}

files::OpenedBook readBook(const QString& path)
{
    return files::readBookFile(path, &pastedFromHtml);
}

BookFile::BookFile(QWidget* window, QTextEdit* editor, TextGate& gate, Notice* notice,
                   WindowMaker makeWindow)
    : QObject(window), m_window(window), m_editor(editor), m_gate(gate), m_notice(notice),
      m_makeWindow(std::move(makeWindow))
{
    enterBook(this);
    window->installEventFilter(this);
    connect(this, &BookFile::used, this,
            [this](const QString& path, bool imported) { rememberBook(path, imported, m_notice); });
    connect(editor->document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
        if (!openedFrom().isEmpty())
            m_window->setWindowModified(changed);
    });
}

bool BookFile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Show)
        m_shown = true;
    return QObject::eventFilter(watched, event);
}

bool BookFile::closed() const
{
    return m_shown && !m_window->isVisible();
}

BookFile::~BookFile()
{
    leaveBook(this);
    // The window is going: the save and its Fassung are waited for, but no longer told.
    if (m_saving) {
        m_saving->thread->wait();
        delete m_saving->thread;
    }
    m_toKeep.clear();
    if (m_keeping) {
        m_keeping->thread->wait();
        delete m_keeping->thread;
    }
}

QString BookFile::name() const
{
    return QFileInfo(openedFrom()).fileName();
}

bool BookFile::isBlank() const
{
    const QTextDocument* book = m_editor->document();
    return openedFrom().isEmpty() && book->isEmpty() && !book->isModified();
}

void BookFile::exported()
{
    // A book with a file is kept by saving it, not by an export.
    if (hasFile())
        return;
    m_exported = true;
    m_editor->document()->setModified(false);
}

void BookFile::setFile(const QString& path, const files::Stamp& stamp)
{
    m_path = path;
    m_imported.clear();
    m_fassungen = history::Shelf::folderOf(path);
    m_fileKept = false;
    m_stamp = stamp;
    m_told = stamp;
    showTitle();
    emit fileChanged(path, stamp);
}

void BookFile::showTitle()
{
    // Without a file the caption is the program's alone; an import says that it is one.
    m_window->setWindowTitle(
        hasFile()               ? QStringLiteral("%1[*] – %2").arg(name(), programName)
        : !m_imported.isEmpty() ? QStringLiteral("%1 (importiert)[*] – %2").arg(name(), programName)
                                : programName.toString());
    m_window->setWindowModified(!openedFrom().isEmpty() && m_editor->document()->isModified());
}

QStringList BookFile::markupLines() const
{
    return MarkupLines::of(m_editor->document()).lines();
}

bool BookFile::openBook(const QString& path)
{
    // A book is open in one window only: asked for again, that window comes forward.
    if (QWidget* holder = windowHolding(path)) {
        bringForward(*holder);
        return true;
    }
    const files::OpenedBook opened = readBook(path);
    BookFile* into = this;
    std::unique_ptr<QWidget> made;
    if (opened.fault == files::OpenFault::None && !isBlank()) {
        made = m_makeWindow();
        into = made->findChild<BookFile*>(QString(), Qt::FindDirectChildrenOnly);
    }
    if (!into->open(path, opened, m_window))
        return false;
    // The new window lives until it is closed.
    made.release();
    into->m_window->show();
    into->m_window->activateWindow();
    return true;
}

void BookFile::openBooks(const QStringList& paths)
{
    for (const QString& path : paths)
        openBook(path);
}

void BookFile::askAndOpen()
{
    const QString folder = hasFile() ? QFileInfo(m_path).absolutePath() : documentsFolder();
    const QStringList paths =
        QFileDialog::getOpenFileNames(m_window, QStringLiteral("Öffnen"), folder, bookFileTypes);
    openBooks(paths);
}

void BookFile::showRecentBooks(QMenu* menu)
{
    bookwindow::showRecentBooks(menu, m_notice, [this](const QString& path) { openBook(path); });
}

bool BookFile::open(const QString& path, const files::OpenedBook& opened, QWidget* teller)
{
    if (!replaceBook(path, opened, teller, false))
        return false;
    emit this->opened();
    return true;
}

bool BookFile::replaceBook(const QString& path, const files::OpenedBook& opened, QWidget* teller,
                           bool undoable)
{
    if (!putIn(path, opened, teller))
        return false;
    QTextDocument* document = m_editor->document();
    // The book as the file holds it: nothing kept nowhere, and, opened into a blank window,
    // nothing to undo.
    if (!undoable)
        document->clearUndoRedoStacks();
    document->setModified(false);
    m_editor->moveCursor(QTextCursor::Start);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (opened.imported) {
        m_path.clear();
        m_imported = absolute;
        m_fassungen.clear();
        m_exported = false;
        showTitle();
        // Drafts of an import belong to no file: a book taken back from one is a new book.
        emit fileChanged(QString(), {});
    } else {
        setFile(absolute, opened.stamp);
    }
    emit used(absolute, opened.imported);
    if (opened.loose.count > 0)
        m_notice->tell(looseReadingText(opened.loose));
    if (const QString encoding = encodingText(opened.encoding); !encoding.isEmpty())
        m_notice->tell(encoding);
    return true;
}

bool BookFile::putIn(const QString& path, const files::OpenedBook& opened, QWidget* teller)
{
    if (opened.fault != files::OpenFault::None) {
        showRefusal(teller, openRefusalText(path, opened));
        return false;
    }
    QTextDocument* document = m_editor->document();
    // The book it replaces goes first: weighed with it still there, a long book could not
    // replace another. Refused, it comes back with one undo.
    QTextCursor all(document);
    all.select(QTextCursor::Document);
    const bool removed = all.hasSelection();
    all.removeSelectedText();
    m_editor->setTextCursor(all);
    // The book it came in place of is one undo away, as after a paste.
    if (removed)
        all.joinPreviousEditBlock();
    else
        all.beginEditBlock();
    const TextGate::Verdict verdict = m_gate.insert(opened.book);
    all.endEditBlock();
    if (!fits(verdict)) {
        if (removed)
            document->undo();
        showRefusal(teller, openRefusalText(path, verdict));
        return false;
    }
    return true;
}

bool BookFile::save(bool waiting)
{
    // An import is saved as a book of its own, never as book markup over its text or page.
    if (!hasFile())
        return saveAs(waiting);
    if (!mayOverwrite())
        return false;
    return startSave(m_path, waiting);
}

QString BookFile::proposedPath() const
{
    if (hasFile())
        return m_path;
    if (!m_imported.isEmpty()) {
        const QFileInfo from(m_imported);
        return from.dir().filePath(from.completeBaseName() + u'.' + files::bookSuffix.toString());
    }
    // A new book is named by its first words, as a writer would name it.
    QString words;
    for (QTextBlock block = m_editor->document()->begin(); block.isValid() && words.isEmpty();
         block = block.next()) {
        const QString text = block.text();
        bool full = false;
        book::forEachWord(text, [&](book::WordRun run) {
            QString word = text.mid(run.start, run.length);
            word.removeIf(book::isInvisibleJoiner);
            full = full || (!words.isEmpty() && words.size() + word.size() >= 40);
            if (!full)
                words += (words.isEmpty() ? QString() : QStringLiteral(" ")) + word.left(40);
        });
    }
    if (words.isEmpty())
        words = QStringLiteral("Unbenannt");
    return QDir(documentsFolder()).filePath(words + u'.' + files::bookSuffix.toString());
}

bool BookFile::saveAs(bool waiting)
{
    const QFileInfo proposed(proposedPath());
    QFileDialog dialog(m_window, QStringLiteral("Speichern unter"), proposed.absolutePath(),
                       bookFileTypes);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(files::bookSuffix.toString());
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    // Another window's book is not written over: two windows would hold one file, each
    // taking the other's saves for another program's change.
    if (QWidget* holder = windowHolding(path); holder && holder != m_window) {
        QMessageBox::warning(m_window, m_window->windowTitle(), heldElsewhereText(path, *holder));
        bringForward(*holder);
        return false;
    }
    return startSave(path, waiting);
}

bool BookFile::mayOverwrite()
{
    if (!files::changedSince(m_path, m_stamp))
        return true;
    QMessageBox question(QMessageBox::Question, m_window->windowTitle(),
                         QStringLiteral("Die Datei %1 wurde von einem anderen Programm geändert, "
                                        "seit sie geöffnet oder gespeichert wurde.")
                             .arg(shown(m_path)),
                         QMessageBox::Save | QMessageBox::Cancel, m_window);
    question.setInformativeText(QStringLiteral("Soll sie mit diesem Buch überschrieben werden?"));
    question.button(QMessageBox::Save)->setText(QStringLiteral("Überschreiben"));
    question.setDefaultButton(QMessageBox::Cancel);
    return question.exec() == QMessageBox::Save;
}

bool BookFile::startSave(const QString& path, bool waiting)
{
    waitForBook();
    // The file's bytes are among the Fassungen already when the editor kept them at its
    // last save and nobody changed the file since: then the save need not read it first.
    // A Fassung of this file still being kept holds what the editor wrote there last.
    const bool keeping = m_keeping || !m_toKeep.empty();
    bool kept = false;
    if ((m_fileKept || keeping) && hasFile() && files::sameFile(path, m_path)) {
        files::Stamp known = m_stamp;
        kept = !files::changedSince(m_path, known);
    }
    // Only the lines are taken here; they are joined, encoded and written on the thread.
    const QStringList lines = markupLines();
    // What is typed while the file is written marks the book changed again; a save that fails
    // marks it changed itself.
    m_editor->document()->setModified(false);
    m_saveSucceeded = false;
    auto save = std::make_unique<Save>();
    save->path = path;
    save->serial = ++m_saves;
    save->thread = QThread::create([save = save.get(), lines, kept,
                                    aside = userfiles::userDataPath(userfiles::savingFolder)] {
        save->bytes = files::bookFileBytes(lines);
        if (!kept)
            save->fassung = history::keepBeforeSave(save->path, QDateTime::currentDateTimeUtc());
        save->result = files::writeBookFile(save->path, save->bytes, aside);
    });
    // Its end may arrive after a close waited for it, or after the next save began.
    connect(save->thread, &QThread::finished, this, [this, serial = save->serial] {
        if (m_saving && m_saving->serial == serial)
            completeSave();
    });
    save->thread->start();
    m_saving = std::move(save);
    if (waiting)
        waitForBook();
    return !waiting || m_saveSucceeded;
}

void BookFile::waitForBook()
{
    if (!m_saving)
        return;
    m_saving->thread->wait();
    completeSave();
}

void BookFile::waitForSave()
{
    waitForBook();
    while (m_keeping) {
        m_keeping->thread->wait();
        completeKeeping();
    }
}

void BookFile::completeSave()
{
    const std::unique_ptr<Save> done = std::move(m_saving);
    done->thread->deleteLater();
    finishSave(*done);
}

void BookFile::finishSave(const Save& save)
{
    m_saveSucceeded = save.result.fault == files::SaveFault::None;
    if (!m_saveSucceeded) {
        markKeptNowhere(*m_editor->document());
        QMessageBox::warning(m_window, m_window->windowTitle(),
                             saveFailureText(save.path, save.result));
        return;
    }
    // The Fassungen the book kept before it had this file go along with it.
    const QString earlier = m_fassungen;
    setFile(QFileInfo(save.path).absoluteFilePath(), save.result.stamp);
    emit used(m_path, false);
    if (save.fassung.failed())
        m_notice->tell(fassungMissingText(save.fassung));
    keepSaved(earlier, save.bytes);
}

void BookFile::keepSaved(const QString& earlier, const QByteArray& bytes)
{
    // After the save, on a thread of its own: the player waits for the book alone. Saves
    // faster than their Fassungen are kept wait their turn, in order, with the time they were
    // made.
    auto keep = std::make_unique<Keep>();
    keep->path = m_path;
    keep->earlier = earlier;
    keep->bytes = bytes;
    keep->time = QDateTime::currentDateTimeUtc();
    m_toKeep.push_back(std::move(keep));
    if (!m_keeping)
        keepNext();
}

void BookFile::keepNext()
{
    if (m_toKeep.empty())
        return;
    m_keeping = std::move(m_toKeep.front());
    m_toKeep.pop_front();
    Keep* keep = m_keeping.get();
    keep->thread = QThread::create([keep] {
        keep->fault = history::keepAfterSave(keep->earlier, keep->path, keep->bytes, keep->time);
    });
    QThread* thread = keep->thread;
    connect(thread, &QThread::finished, this, [this, thread] {
        if (m_keeping && m_keeping->thread == thread)
            completeKeeping();
    });
    thread->start();
}

void BookFile::completeKeeping()
{
    const std::unique_ptr<Keep> done = std::move(m_keeping);
    done->thread->deleteLater();
    m_fileKept = !done->fault.failed() && done->path == m_path;
    if (done->fault.failed())
        m_notice->tell(fassungMissingText(done->fault));
    emit fassungenChanged();
    keepNext();
}

void BookFile::takeBackFrom(const QString& path, const files::Stamp& stamp)
{
    setFile(path, stamp);
    files::Stamp known = stamp;
    if (!files::changedSince(path, known)) {
        // Kept in its file after all, when the draft was written just after a save.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll() == files::bookFileBytes(markupLines()))
            m_editor->document()->setModified(false);
        return;
    }
    m_told = files::stampOf(path);
    if (!m_told.exists) {
        m_notice->tell(QStringLiteral("Die Datei %1 gibt es nicht mehr; das Buch ist nur noch "
                                      "hier, bis es gespeichert wird.")
                           .arg(shown(path)));
        return;
    }
    m_notice->tell(QStringLiteral("Die Datei %1 wurde geändert, nachdem der Entwurf gesichert "
                                  "wurde. Hier steht das Buch aus dem Entwurf; Speichern "
                                  "überschreibt die Datei erst nach einer Frage.")
                       .arg(shown(path)),
                   QStringLiteral("Datei &laden"), [this] { reload(); });
}

void BookFile::lookAtDisk()
{
    if (!hasFile() || m_saving)
        return;
    files::Stamp known = m_stamp;
    const bool changed = files::changedSince(m_path, known);
    m_stamp.modified = known.modified; // only touched: its new time is known now
    if (!changed)
        return;
    const files::Stamp now = files::stampOf(m_path);
    if (now.exists == m_told.exists && now.size == m_told.size && now.modified == m_told.modified)
        return;
    m_told = now;
    if (!now.exists) {
        // The book is now kept nowhere but here.
        markKeptNowhere(*m_editor->document());
        m_notice->tell(QStringLiteral("Die Datei %1 wurde von einem anderen Programm gelöscht "
                                      "oder verschoben. Das Buch ist nur noch hier, bis es "
                                      "gespeichert wird.")
                           .arg(shown(m_path)));
        return;
    }
    m_notice->tell(QStringLiteral("Die Datei %1 wurde von einem anderen Programm geändert.")
                       .arg(shown(m_path)),
                   QStringLiteral("&Neu laden"), [this] { reload(); });
}

void BookFile::reload()
{
    const QString path = m_path;
    if (m_editor->document()->isModified()) {
        QMessageBox question(QMessageBox::Question, m_window->windowTitle(),
                             QStringLiteral("Die Datei %1 neu laden?").arg(shown(path)),
                             QMessageBox::Yes | QMessageBox::Cancel, m_window);
        question.setInformativeText(
            QStringLiteral("Die Änderungen an diesem Buch, die noch nicht gespeichert sind, "
                           "werden dabei durch die Datei ersetzt; Strg+Z holt sie zurück."));
        question.button(QMessageBox::Yes)->setText(QStringLiteral("Datei &laden"));
        question.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        question.setDefaultButton(QMessageBox::Cancel);
        question.setEscapeButton(QMessageBox::Cancel);
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    // What the book was before the file came in its place stays among its Fassungen.
    if (const userfiles::WriteFault fault = keepFassung(history::Kind::BeforeReload);
        fault.failed())
        m_notice->tell(fassungMissingText(fault));
    replaceBook(path, readBook(path), m_window, true);
}

QByteArray BookFile::currentBytes() const
{
    return files::bookFileBytes(markupLines());
}

QString BookFile::fassungenFolder()
{
    if (m_fassungen.isEmpty())
        m_fassungen = history::Shelf::folderWithoutFile();
    return m_fassungen;
}

userfiles::WriteFault BookFile::keepFassung(history::Kind kind, const QString& name)
{
    // A save in flight keeps into the same folder, and may move it.
    waitForSave();
    const QByteArray bytes = currentBytes();
    history::Shelf shelf(fassungenFolder());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const history::Shelf::Kept kept = kind == history::Kind::Named
                                          ? shelf.keep(bytes, kind, name, now)
                                          : shelf.keepUnlessKept(bytes, kind, now);
    emit fassungenChanged();
    return kept.fault;
}

bool BookFile::restoreFassung(const QString& markupPath)
{
    const files::OpenedBook opened = readBook(markupPath);
    // The book as it is goes first among the Fassungen; were that to fail, the restore is
    // still one undo away from it. A Fassung that cannot be read restores nothing.
    if (opened.fault == files::OpenFault::None)
        if (const userfiles::WriteFault fault = keepFassung(history::Kind::BeforeRestore);
            fault.failed())
            m_notice->tell(fassungMissingText(fault));
    if (!putIn(markupPath, opened, m_window))
        return false;
    m_editor->moveCursor(QTextCursor::Start);
    return true;
}

bool BookFile::openFassungAsNew(const QString& markupPath)
{
    const files::OpenedBook opened = readBook(markupPath);
    std::unique_ptr<QWidget> made = m_makeWindow();
    auto* into = made->findChild<BookFile*>(QString(), Qt::FindDirectChildrenOnly);
    if (!into->putIn(markupPath, opened, m_window))
        return false;
    // Kept nowhere yet: closing it asks, as for any new book.
    into->m_editor->document()->clearUndoRedoStacks();
    into->m_editor->moveCursor(QTextCursor::Start);
    markKeptNowhere(*into->m_editor->document());
    QWidget* window = made.release();
    window->show();
    window->activateWindow();
    return true;
}

} // namespace bookwindow
