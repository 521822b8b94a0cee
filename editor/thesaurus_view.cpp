/*
 * Offers synonyms for the word at a position and puts the chosen one in its place. wordAt turns
 * the position into a Target, which carries the word's range, its text and whether it begins a
 * sentence; lookUp searches with that text, and replace checks the text again before it writes
 * through the gate. The thesaurus itself belongs to the shared services, so a view only starts its
 * loading after a first paint and passes on the news when it changes.
 */
#include "editor/thesaurus_view.h"

#include "book/word_characters.h"
#include "editor/command_state.h"
#include "editor/services.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace bookwindow {

namespace {

// Whether the word starting at `at` in `text` begins a sentence: nothing but spaces,
// quotation marks and brackets between it and the paragraph's start or a full stop, a
// question or exclamation mark, or a colon.
bool beginsSentence(const QString& text, qsizetype at)
{
    // Walks backwards over spaces, quotes and brackets to the first character that decides. In Ja.
    // "Er the last word starts at 5: the quote at 4 and the space at 3 are skipped, and the full
    // stop at 2 gives true. In der Hund the word at 4 meets the r at 2, which gives false.
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c.isSpace() || c == u'"' || c == u'\'' || c == u'(' || c == u'[' ||
            c.category() == QChar::Punctuation_InitialQuote ||
            c.category() == QChar::Punctuation_FinalQuote ||
            c.category() == QChar::Punctuation_Open || c == u'\u00BB' || c == u'\u00AB')
            continue;
        return c == u'.' || c == u'!' || c == u'?' || c == u':';
    }
    return true;
}

QString asCaption(const QString& text)
{
    // A single ampersand would mark an access key in the menu; doubled, it is shown as itself.
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

} // namespace

ThesaurusView::ThesaurusView(QTextEdit* editor, TextGate& gate, std::shared_ptr<Services> services)
    : QObject(editor), m_editor(editor), m_gate(gate), m_services(std::move(services))
{
    connect(m_services.get(), &Services::thesaurusChanged, this, &ThesaurusView::changed);
    if (!m_services->places().thesaurusFolders.isEmpty())
        editor->viewport()->installEventFilter(this);
}

ThesaurusView::~ThesaurusView() = default;

bool ThesaurusView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_editor->viewport()) {
        // Read once the page has been painted, as the dictionary is: the player can type at
        // once, and the synonyms are there a moment later. Only the first window reads it.
        m_editor->viewport()->removeEventFilter(this);
        // The services are the timer's context, so the read still happens if this view closes
        // first, and is cancelled if the services go.
        QTimer::singleShot(loadDelayMilliseconds, m_services.get(),
                           [services = m_services.get()] { services->loadThesaurus(); });
    }
    return QObject::eventFilter(watched, event);
}

void ThesaurusView::load(const QStringList& folders)
{
    // The services are shared, so the new thesaurus replaces the old one in every window that uses
    // them.
    m_services->loadThesaurus(folders);
}

bool ThesaurusView::isReady() const
{
    return m_services->thesaurus() != nullptr;
}

QString ThesaurusView::unavailable() const
{
    return m_services->thesaurusUnavailable();
}

void ThesaurusView::showStateOn(QAction* item)
{
    const auto show = [this, item] {
        const QString why = unavailable();
        showUsable(item, why.isEmpty(), why);
    };
    // The item is the connection's context, so the updates stop when it is destroyed.
    connect(this, &ThesaurusView::changed, item, show);
    show();
}

std::optional<ThesaurusView::Target> ThesaurusView::wordAt(int position) const
{
    const QTextBlock block = m_editor->document()->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const QString text = block.text();
    // A word of the book, never one inside a tag: a synonym there would break the tag.
    const std::optional<book::WordRun> word = book::wordAt(text, position - block.position());
    if (!word)
        return std::nullopt;
    // The word's offsets count from its paragraph and become document positions here: start 4 in a
    // paragraph at 100 gives from 104.
    return Target{block.position() + int(word->start), block.position() + int(word->end()),
                  text.mid(word->start, word->length), beginsSentence(text, word->start)};
}

std::optional<ThesaurusView::Target> ThesaurusView::wordAtCaret() const
{
    const QTextCursor caret = m_editor->textCursor();
    if (!caret.hasSelection())
        return wordAt(caret.position());
    std::optional<Target> word = wordAt(caret.selectionStart());
    // The selection must end within the word it starts in: with a word from 104 to 109, selecting
    // 105 to 108 gives the whole word, 105 to 112 nothing.
    if (!word || word->to < caret.selectionEnd())
        return std::nullopt;
    return word;
}

thesaurus::Found ThesaurusView::lookUp(const QString& written) const
{
    const thesaurus::Thesaurus* shared = m_services->thesaurus();
    if (!shared || written.isEmpty())
        return {};
    return thesaurus::lookUp(*shared, written,
                             [&] { return m_services->speller().stems(written); });
}

bool ThesaurusView::replace(const Target& target, const QString& word)
{
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(target.from);
    cursor.setPosition(target.to, QTextCursor::KeepAnchor);
    // The positions may be stale, since the text can change between the lookup and the choice; a
    // different text there ends the attempt without a signal.
    if (cursor.selectedText() != target.written)
        return false;
    const QString replacement = thesaurus::asWritten(word, target.written, target.sentenceStart);
    if (const TextGate::Verdict verdict = m_gate.replaceWord(target.from, target.to, replacement);
        !fits(verdict)) {
        emit refused(verdict);
        return false;
    }
    return true;
}

QAction* ThesaurusView::addToMenu(QMenu* menu, int position)
{
    if (m_editor->isReadOnly())
        return nullptr;
    const std::optional<Target> target = wordAt(position);
    if (!target)
        return nullptr;
    // Null for an empty menu, and inserting before null appends, so the items land above whatever
    // was there or simply at the end.
    QAction* first = menu->actions().value(0);
    auto* synonyms = new QMenu(QStringLiteral("S&ynonyme"), menu);
    synonyms->setObjectName(QStringLiteral("Synonyme"));
    menu->insertMenu(first, synonyms);
    menu->insertSeparator(first);
    if (const QString why = unavailable(); !why.isEmpty()) {
        synonyms->menuAction()->setEnabled(false);
        synonyms->menuAction()->setStatusTip(why);
        synonyms->menuAction()->setToolTip(why);
        // QMenu does not show its actions' tooltips unless asked.
        menu->setToolTipsVisible(true);
        return nullptr;
    }
    const thesaurus::Found found = lookUp(target->written);
    if (found.meanings.isEmpty())
        synonyms->addAction(QStringLiteral("Keine Synonyme gefunden"))->setEnabled(false);
    for (qsizetype m = 0; m < std::min<qsizetype>(found.meanings.size(), menuMeanings); ++m) {
        if (m > 0)
            synonyms->addSeparator();
        const QList<thesaurus::Synonym>& words = found.meanings[m].synonyms;
        for (qsizetype w = 0; w < std::min<qsizetype>(words.size(), menuWordsPerMeaning); ++w) {
            const thesaurus::Synonym synonym = words[w];
            QAction* item = synonyms->addAction(asCaption(synonym.shown));
            // Target and word are captured by value, because the item is triggered after this
            // method has returned.
            connect(item, &QAction::triggered, this,
                    [this, target = *target, word = synonym.word] { replace(target, word); });
        }
    }
    synonyms->addSeparator();
    QAction* more = synonyms->addAction(QStringLiteral("&Thesaurus..."));
    more->setObjectName(QStringLiteral("ThesaurusFromMenu"));
    connect(more, &QAction::triggered, this,
            [this, from = target->from] { emit thesaurusAsked(from); });
    return nullptr;
}

} // namespace bookwindow
