#include "editor/thesaurus_view.h"

#include "book/word_characters.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

namespace bookwindow {

namespace {

// Whether the word starting at `at` in `text` begins a sentence: nothing but spaces,
// quotation marks and brackets between it and the paragraph's start or a full stop, a
// question or exclamation mark, or a colon.
bool beginsSentence(const QString& text, qsizetype at)
{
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

QString noneInstalled()
{
    return QStringLiteral("Es ist kein deutscher Thesaurus installiert.");
}

QString asCaption(const QString& text)
{
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

} // namespace

ThesaurusView::ThesaurusView(QTextEdit* editor, TextGate& gate, QStringList folders, Stems stems)
    : QObject(editor), m_editor(editor), m_gate(gate), m_folders(std::move(folders)),
      m_stems(std::move(stems))
{
    if (m_folders.isEmpty()) {
        m_failure = noneInstalled();
        return;
    }
    m_loading = true;
    editor->viewport()->installEventFilter(this);
}

ThesaurusView::~ThesaurusView()
{
    if (m_loader)
        m_loader->wait();
}

bool ThesaurusView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_editor->viewport()) {
        // Read once the page has been painted, as the dictionary is: the player can type at
        // once, and the synonyms are there a moment later.
        m_editor->viewport()->removeEventFilter(this);
        QTimer::singleShot(loadDelayMilliseconds, this, [this] {
            if (m_loads == 0)
                load(m_folders);
        });
    }
    return QObject::eventFilter(watched, event);
}

void ThesaurusView::load(const QStringList& folders)
{
    m_loading = true;
    const int serial = ++m_loads;
    const std::optional<thesaurus::Files> files =
        thesaurus::germanThesaurus(QLocale::system(), folders);
    if (!files) {
        take(nullptr, noneInstalled());
        return;
    }
    struct Result {
        std::unique_ptr<thesaurus::Thesaurus> thesaurus;
        QString failure;
    };
    auto result = std::make_shared<Result>();
    QThread* loader = QThread::create([files = *files, result] {
        result->thesaurus = thesaurus::Thesaurus::open(files, &result->failure);
    });
    connect(loader, &QThread::finished, this, [this, loader, serial, result] {
        loader->deleteLater();
        if (m_loader == loader)
            m_loader = nullptr;
        if (serial == m_loads)
            take(std::move(result->thesaurus), result->failure);
    });
    // One load at a time: an older one is waited for, then dropped.
    if (m_loader)
        m_loader->wait();
    m_loader = loader;
    loader->setParent(this);
    loader->start(QThread::LowPriority);
}

void ThesaurusView::take(std::unique_ptr<thesaurus::Thesaurus> thesaurus, const QString& failure)
{
    m_loading = false;
    m_thesaurus = std::move(thesaurus);
    m_failure = m_thesaurus ? QString() : failure;
    emit changed();
}

QString ThesaurusView::unavailable() const
{
    if (m_thesaurus)
        return {};
    if (m_loading)
        return QStringLiteral("Der Thesaurus wird noch geladen.");
#ifdef Q_OS_WIN
    return m_failure;
#else
    return m_failure + QStringLiteral(" Installieren Sie das Paket mythes-de.");
#endif
}

void ThesaurusView::showStateOn(QAction* item)
{
    const auto show = [this, item] {
        const QString why = unavailable();
        item->setEnabled(why.isEmpty());
        item->setStatusTip(why);
        item->setProperty("hint", why);
    };
    connect(this, &ThesaurusView::changed, item, show);
    show();
}

std::optional<ThesaurusView::Target> ThesaurusView::wordAt(int position) const
{
    const QTextBlock block = m_editor->document()->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const QString text = block.text();
    qsizetype start = position - block.position();
    qsizetype end = start;
    while (start > 0 && book::isWordCharacter(text[start - 1]))
        --start;
    while (end < text.size() && book::isWordCharacter(text[end]))
        ++end;
    if (start == end)
        return std::nullopt;
    return Target{block.position() + int(start), block.position() + int(end),
                  text.mid(start, end - start), beginsSentence(text, start)};
}

std::optional<ThesaurusView::Target> ThesaurusView::wordAtCaret() const
{
    const QTextCursor caret = m_editor->textCursor();
    if (!caret.hasSelection())
        return wordAt(caret.position());
    std::optional<Target> word = wordAt(caret.selectionStart());
    if (!word || word->to < caret.selectionEnd())
        return std::nullopt;
    return word;
}

thesaurus::Found ThesaurusView::lookUp(const QString& written) const
{
    if (!m_thesaurus || written.isEmpty())
        return {};
    return thesaurus::lookUp(*m_thesaurus, written,
                             [&] { return m_stems ? m_stems(written) : QStringList(); });
}

bool ThesaurusView::replace(const Target& target, const QString& word)
{
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(target.from);
    cursor.setPosition(target.to, QTextCursor::KeepAnchor);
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
    QAction* first = menu->actions().value(0);
    auto* synonyms = new QMenu(QStringLiteral("S&ynonyme"), menu);
    synonyms->setObjectName(QStringLiteral("Synonyme"));
    menu->insertMenu(first, synonyms);
    menu->insertSeparator(first);
    if (const QString why = unavailable(); !why.isEmpty()) {
        synonyms->menuAction()->setEnabled(false);
        synonyms->menuAction()->setStatusTip(why);
        synonyms->menuAction()->setToolTip(why);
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
