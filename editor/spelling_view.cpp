#include "editor/spelling_view.h"

#include "editor/command_state.h"
#include "editor/services.h"
#include "spelling/marks.h"
#include "spelling/spell_checker.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

namespace bookwindow {

namespace {

// The pen of a mark under text of `format`: red on the page, a lighter red and wider on the
// dark backdrop of light text, blue under red text, where red would not show.
spelling::MarkPen markPen(const QTextCharFormat& format)
{
    if (needsBackdrop(format))
        return {QColor(0xff, 0x70, 0x70), 2};
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor text = format.foreground().color();
        if (text.hsvSaturation() > 100 && (text.hsvHue() < 30 || text.hsvHue() > 330))
            return {QColor(0x10, 0x40, 0xf0), 1};
    }
    return {QColor(0xf0, 0x10, 0x10), 1};
}

const QString ignoreCaption = QStringLiteral("&Ignorieren");
const QString addCaption = QStringLiteral("&Zum Wörterbuch hinzufügen");

// The letters a caption marks as access keys.
QString accessLettersIn(const QString& caption)
{
    QString taken;
    for (qsizetype i = caption.indexOf(u'&'); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(u'&', i + 2)) {
        if (caption[i + 1] != u'&')
            taken += caption[i + 1].toLower();
    }
    return taken;
}

// The letters taken as access keys by the items of `menu`.
QString accessLettersOf(const QMenu* menu)
{
    QString taken;
    for (const QAction* action : menu->actions())
        taken += accessLettersIn(action->text());
    return taken;
}

// `word` as a menu item, its first letter not yet taken as access key (`taken` grows).
QString withFreeAccessLetter(const QString& word, QString& taken)
{
    QString caption = QString(word).replace(u'&', QStringLiteral("&&"));
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i].toLower();
        if (caption[i].isLetterOrNumber() && !taken.contains(c)) {
            taken += c;
            return caption.insert(i, u'&');
        }
    }
    return caption;
}

} // namespace

SpellingView::SpellingView(QTextEdit* editor, TextGate& gate, std::shared_ptr<Services> services)
    : QObject(editor), m_editor(editor), m_gate(gate), m_services(std::move(services)),
      m_checker(&m_services->speller()), m_marks(std::make_unique<spelling::MarkCache>(*m_checker))
{
    QTextDocument* document = editor->document();
    connect(document, &QTextDocument::contentsChange, this,
            [this, document](int position, int removed, int added) {
                m_marks->textChanged(document, position, removed, added);
                // A key that typed or deleted a letter at the caret.
                const int caret = m_editor->textCursor().position();
                const bool typed =
                    added + removed > 0 && added <= 2 && removed <= 2 && position + added == caret;
                m_typingAt = typed ? caret : -1;
            });
    connect(editor, &QTextEdit::cursorPositionChanged, this, [this] {
        // The caret left the word it typed: its mark, if any, shows now.
        if (m_typingAt >= 0 && m_editor->textCursor().position() != m_typingAt) {
            m_typingAt = -1;
            m_editor->viewport()->update();
        }
    });
    connect(m_checker, &spelling::SpellChecker::changed, this, [this] {
        m_marks->clear();
        m_editor->viewport()->update();
    });
    if (!m_services->places().dictionaryFolders.isEmpty())
        editor->viewport()->installEventFilter(this);
}

SpellingView::~SpellingView() = default;

bool SpellingView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_editor->viewport()) {
        // The dictionary is read once the page has been painted and the window has had a
        // moment to itself, on a thread of its own: the user can type at once, and the marks
        // follow when it is ready.
        m_editor->viewport()->removeEventFilter(this);
        QTimer::singleShot(loadDelayMilliseconds, m_services.get(),
                           [services = m_services.get()] { services->loadDictionary(); });
    }
    return QObject::eventFilter(watched, event);
}

userfiles::WriteFault SpellingView::setSwitchedOn(bool on)
{
    return m_services->setSpellingSwitchedOn(on);
}

void SpellingView::showStateOn(QAction* switchItem, QAction* nextItem)
{
    const auto show = [this, switchItem, nextItem] {
        const QString why =
            withInstallHint(m_checker->problem(), u"hunspell-de-de-frami", u"dictionaries");
        showUsable(switchItem, m_checker->hasDictionary(), why);
        switchItem->setChecked(m_checker->isChecking());
        showUsable(nextItem, m_checker->isChecking(), why);
    };
    connect(m_checker, &spelling::SpellChecker::changed, switchItem, show);
    show();
}

void SpellingView::paintOver(QWidget* page, const QList<ShownParagraph>& shown)
{
    if (!m_checker->isChecking())
        return;
    // Begun only for a mark: most repaints have none.
    QPainter painter;
    for (const ShownParagraph& paragraph : shown) {
        const QList<spelling::Word>* words = &m_marks->misspelt(paragraph.block);
        // The word being typed is left alone until the caret leaves it.
        QList<spelling::Word> others;
        if (m_typingAt >= 0 && paragraph.block.contains(m_typingAt)) {
            const qsizetype at = m_typingAt - paragraph.block.position();
            for (const spelling::Word& word : *words) {
                if (at < word.start || at > word.end())
                    others.append(word);
            }
            words = &others;
        }
        if (words->isEmpty())
            continue;
        if (!painter.isActive())
            painter.begin(page);
        spelling::paintMarks(painter, paragraph.block, paragraph.topLeft, *words, markPen);
    }
}

bool SpellingView::selectNextMisspelling()
{
    const QTextCursor found = spelling::nextMisspelt(*m_checker, m_editor->document(),
                                                     m_editor->textCursor().selectionEnd());
    if (found.isNull())
        return false;
    m_editor->setTextCursor(found);
    m_editor->ensureCursorVisible();
    return true;
}

QAction* SpellingView::addToMenu(QMenu* menu, int position)
{
    if (!m_checker->isChecking() || m_editor->isReadOnly())
        return nullptr;
    QTextDocument* document = m_editor->document();
    const QTextBlock block = document->findBlock(position);
    const QString text = block.text();
    const std::optional<spelling::Word> word =
        spelling::checkedWordAt(text, position - block.position());
    if (!word)
        return nullptr;
    const QString written = text.mid(word->start, word->length);
    QAction* first = menu->actions().value(0);
    if (m_checker->isOwnWord(written)) {
        auto* remove = new QAction(QStringLiteral("Aus dem Wörterbuch &entfernen"), menu);
        connect(remove, &QAction::triggered, this,
                [this, written] { changeOwnWord(written, false); });
        menu->insertAction(first, remove);
        menu->insertSeparator(first);
        return nullptr;
    }
    if (!m_checker->isMisspelt(text, *word))
        return nullptr;
    const int from = block.position() + int(word->start);
    const int to = from + int(word->length);
    // The suggestions' access letters are those the menu and the items below them leave.
    QString taken =
        accessLettersOf(menu) + accessLettersIn(ignoreCaption) + accessLettersIn(addCaption);
    QAction* firstCorrection = nullptr;
    for (const QString& suggestion : m_checker->suggestions(written)) {
        auto* correct = new QAction(withFreeAccessLetter(suggestion, taken), menu);
        connect(correct, &QAction::triggered, this,
                [this, document, from, to, written, suggestion] {
                    // Only where the word still stands as it was when the menu opened.
                    QTextCursor cursor(document);
                    cursor.setPosition(from);
                    cursor.setPosition(to, QTextCursor::KeepAnchor);
                    if (cursor.selectedText() != written)
                        return;
                    // A word elided with an apostrophe ("heut'") corrected to the whole word
                    // ("heute")
                    // loses the apostrophe; a closing quote after a word stays.
                    int end = to;
                    const QChar after = document->characterAt(to);
                    if ((after == u'\'' || after == u'\u2019') && suggestion.startsWith(written) &&
                        suggestion.size() > written.size())
                        ++end;
                    if (const TextGate::Verdict verdict = m_gate.replaceWord(from, end, suggestion);
                        !fits(verdict))
                        emit refused(verdict);
                });
        menu->insertAction(first, correct);
        if (!firstCorrection)
            firstCorrection = correct;
    }
    auto* ignore = new QAction(ignoreCaption, menu);
    connect(ignore, &QAction::triggered, m_checker,
            [checker = m_checker, written] { checker->ignore(written); });
    menu->insertAction(first, ignore);
    auto* add = new QAction(addCaption, menu);
    connect(add, &QAction::triggered, this, [this, written] { changeOwnWord(written, true); });
    menu->insertAction(first, add);
    menu->insertSeparator(first);
    return firstCorrection;
}

void SpellingView::changeOwnWord(const QString& word, bool add)
{
    const userfiles::WriteFault fault =
        add ? m_checker->addOwnWord(word) : m_checker->removeOwnWord(word);
    if (fault.failed() && !m_told) {
        m_told = true;
        emit failed(fault);
    }
}

} // namespace bookwindow
