#include "spelling/spell_checker.h"

#include "spelling/hunspell_speller.h"

#include <QThread>

namespace spelling {

SpellChecker::SpellChecker(QObject* parent) : QObject(parent) {}

SpellChecker::~SpellChecker()
{
    // A dictionary still being read is waited for: its thread cannot be stopped midway.
    if (m_loader)
        m_loader->wait();
}

void SpellChecker::load(const std::optional<Dictionary>& dictionary)
{
    if (!dictionary || m_loader)
        return;
    auto result = std::make_shared<std::unique_ptr<Speller>>();
    m_loader =
        QThread::create([dictionary, result] { *result = HunspellSpeller::open(*dictionary); });
    connect(m_loader, &QThread::finished, this, [this, result] {
        m_loader->deleteLater();
        m_loader = nullptr;
        if (*result)
            setSpeller(std::move(*result));
    });
    // Deleted with the checker, after the wait, when its end was not handled before.
    m_loader->setParent(this);
    m_loader->start(QThread::LowPriority);
}

void SpellChecker::setSpeller(std::unique_ptr<Speller> speller)
{
    m_speller = std::move(speller);
    m_known.clear();
    emit changed();
}

void SpellChecker::setSwitchedOn(bool on)
{
    if (on == m_switchedOn)
        return;
    m_switchedOn = on;
    if (m_speller)
        emit changed();
}

bool SpellChecker::knows(const QString& word)
{
    if (m_ignored.contains(word))
        return true;
    const auto found = m_known.constFind(word);
    if (found != m_known.cend())
        return *found;
    const bool known = m_speller->knows(word);
    m_known.insert(QString(word.constData(), word.size()), known); // kept: a copy of its own
    return known;
}

bool SpellChecker::isMisspelt(QStringView paragraph, const Word& word)
{
    if (!isChecking())
        return false;
    // Looked up in place: most words are known already, and a copy of each would cost more
    // than the look-up.
    const QString text = QString::fromRawData(paragraph.data() + word.start, word.length);
    if (knows(text))
        return false;
    // An abbreviation is in the dictionary with its full stop: "usw.".
    return word.end() >= paragraph.size() || paragraph[word.end()] != u'.' || !knows(text + u'.');
}

QList<Word> SpellChecker::misspelt(QStringView paragraph)
{
    return misspelt(paragraph, {0, paragraph.size()});
}

QList<Word> SpellChecker::misspelt(QStringView paragraph, const Word& stretch)
{
    QList<Word> words;
    if (!isChecking())
        return words;
    for (Word word : checkedWords(paragraph.mid(stretch.start, stretch.length))) {
        word.start += stretch.start;
        if (isMisspelt(paragraph, word))
            words.append(word);
    }
    return words;
}

QStringList SpellChecker::suggestions(const QString& word)
{
    if (!m_speller)
        return {};
    QStringList all = m_speller->suggestions(word);
    all.removeAll(word);
    return all.mid(0, maxSuggestions);
}

void SpellChecker::ignore(const QString& word)
{
    m_ignored.insert(word);
    emit changed();
}

} // namespace spelling
