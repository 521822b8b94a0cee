/*
 * Joins the spell checker, a cache of marks and the editor. Edits go from the document to the
 * cache, and a change in the checker empties the cache and repaints the viewport. Painting asks
 * the cache for the shown paragraphs only, while the menu and the search ask the checker. The
 * dictionary is loaded after the first paint event; until the checker is checking, no marks or
 * corrections are offered.
 */
#include "window/spelling_view.h"

#include "spelling/dictionary.h"
#include "spelling/marks.h"
#include "spelling/spell_checker.h"
#include "window/book_text_edit.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTimer>

namespace bookwindow {

SpellingView::SpellingView(BookTextEdit* editor, QStringList dictionaryFolders)
    : QObject(editor), m_editor(editor), m_checker(new spelling::SpellChecker(this)),
      m_marks(std::make_unique<spelling::MarkCache>(*m_checker)),
      m_dictionaryFolders(std::move(dictionaryFolders))
{
    QTextDocument* document = editor->document();
    connect(document, &QTextDocument::contentsChange, this,
            [this, document](int position, int removed, int added) {
                m_marks->textChanged(document, position, removed, added);
            });
    connect(m_checker, &spelling::SpellChecker::changed, this, [this] {
        m_marks->clear();
        m_editor->viewport()->update();
    });
    // Without folders no filter is installed, and so this view never starts a load.
    if (!m_dictionaryFolders.isEmpty())
        editor->viewport()->installEventFilter(this);
}

// Defined here, where MarkCache is a complete type, as the unique_ptr needs to delete it.
SpellingView::~SpellingView() = default;

bool SpellingView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_editor->viewport()) {
        // The dictionary is read once the page has been painted, on a thread of its own: the
        // user can type at once, and the marks follow when it is ready.
        m_editor->viewport()->removeEventFilter(this);
        // The filter sees the event before the viewport paints, so a zero timer puts the load off
        // until control is back in the event loop. The folders are moved out, as they are needed
        // just once.
        QTimer::singleShot(0, this, [this, folders = std::exchange(m_dictionaryFolders, {})] {
            m_checker->load(spelling::germanDictionary(QLocale::system(), folders));
        });
    }
    return QObject::eventFilter(watched, event);
}

void SpellingView::paintMarks(QWidget* page, const QList<ShownParagraph>& shown)
{
    if (!m_checker->isChecking())
        return;
    // Begun only for a mark: most repaints have none.
    QPainter painter;
    for (const ShownParagraph& paragraph : shown) {
        const QList<spelling::Word>& words = m_marks->misspelt(paragraph.block);
        if (words.isEmpty())
            continue;
        if (!painter.isActive())
            painter.begin(page);
        spelling::paintMarks(painter, paragraph.block, paragraph.topLeft, words);
    }
}

bool SpellingView::selectNextMisspelling()
{
    // Starting at the selection's end steps past a word that the last call selected.
    const QTextCursor found = spelling::nextMisspelt(*m_checker, m_editor->document(),
                                                     m_editor->textCursor().selectionEnd());
    if (found.isNull())
        return false;
    m_editor->setTextCursor(found);
    m_editor->ensureCursorVisible();
    return true;
}

void SpellingView::addCorrections(QMenu* menu, int position)
{
    if (!m_checker->isChecking() || m_editor->isReadOnly())
        return;
    QTextDocument* document = m_editor->document();
    // The checker works on one paragraph's text, so the position is made relative to the block and
    // the word's range is turned back below: a block at 100 with a word at 5 of length 4 gives 105
    // to 109.
    const QTextBlock block = document->findBlock(position);
    const QString text = block.text();
    const std::optional<spelling::Word> word =
        spelling::checkedWordAt(text, position - block.position());
    if (!word || !m_checker->isMisspelt(text, *word))
        return;
    const QString misspelt = text.mid(word->start, word->length);
    const int from = block.position() + int(word->start);
    const int to = from + int(word->length);
    // Inserting each entry before the same action keeps the suggestions in order, with the ignore
    // entry and a separator after them. In an empty menu this is null, and the entries are
    // appended.
    QAction* first = menu->actions().value(0);
    for (const QString& suggestion : m_checker->suggestions(misspelt)) {
        // A single ampersand would mark a shortcut letter in the menu, so it is doubled in the
        // label; the replacement uses the suggestion unaltered.
        auto* correct = new QAction(QString(suggestion).replace(u'&', QStringLiteral("&&")), menu);
        connect(correct, &QAction::triggered, m_editor,
                [editor = m_editor, document, from, to, misspelt, suggestion] {
                    // Only where the word still stands as it was when the menu opened.
                    QTextCursor cursor(document);
                    cursor.setPosition(from);
                    cursor.setPosition(to, QTextCursor::KeepAnchor);
                    if (cursor.selectedText() == misspelt)
                        editor->gate().replaceWord(from, to, suggestion);
                });
        menu->insertAction(first, correct);
    }
    auto* ignore = new QAction(QStringLiteral("&Ignorieren"), menu);
    connect(ignore, &QAction::triggered, m_checker,
            [checker = m_checker, misspelt] { checker->ignore(misspelt); });
    menu->insertAction(first, ignore);
    menu->insertSeparator(first);
}

} // namespace bookwindow
