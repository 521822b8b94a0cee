#include "spelling/spell_checker.h"

#include "spelling/hunspell_speller.h"
#include "spelling/own_words.h"
#include "spelling/word_forms.h"

#include <QDir>
#include <QThread>

#include <algorithm>

namespace spelling {

namespace {

// The word with its umlauts and ß written out as a plain keyboard would: "Türen" and
// "Turen", "Straße" and "Strasse" come out the same.
QString withoutUmlauts(const QString& word)
{
    QString folded = word.toLower();
    folded.replace(QStringLiteral("ä"), QStringLiteral("a"))
        .replace(QStringLiteral("ö"), QStringLiteral("o"))
        .replace(QStringLiteral("ü"), QStringLiteral("u"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"))
        .replace(QStringLiteral("ae"), QStringLiteral("a"))
        .replace(QStringLiteral("oe"), QStringLiteral("o"))
        .replace(QStringLiteral("ue"), QStringLiteral("u"));
    return folded;
}

// The spellings of `word` with one of its vowels given an umlaut or taken one away, or one
// "ss" written "ß" or back.
QStringList umlautSpellings(const QString& word)
{
    static const std::pair<QStringView, QStringView> swaps[] = {
        {u"a", u"ä"}, {u"o", u"ö"},  {u"u", u"ü"},  {u"A", u"Ä"},  {u"O", u"Ö"},
        {u"U", u"Ü"}, {u"ae", u"ä"}, {u"oe", u"ö"}, {u"ue", u"ü"}, {u"ss", u"ß"}};
    QStringList spellings;
    for (const auto& [plain, umlaut] : swaps) {
        for (const auto& [from, to] : {std::pair{plain, umlaut}, std::pair{umlaut, plain}}) {
            for (qsizetype at = word.indexOf(from); at >= 0; at = word.indexOf(from, at + 1))
                spellings << QString(word).replace(at, from.size(), to.toString());
        }
    }
    return spellings;
}

// Adds the player's or the game's `word` to `speller`: one with a capital as the names the
// dictionary knows are written, with their genitive ("Xandoriths"); any other only as it
// stands.
void addTo(Speller& speller, const QString& word)
{
    if (!word.isEmpty() && word.front().isUpper() && word.size() > 1 && word.at(1).isLower())
        speller.addLike(word, QStringLiteral("Paul"));
    else
        speller.add(word);
}

} // namespace

struct SpellChecker::Loaded {
    std::unique_ptr<Speller> speller;
    QStringList ownWords;
};

SpellChecker::SpellChecker(QObject* parent)
    : QObject(parent), m_knows([this](const QString& word) { return knows(word); })
{
}

SpellChecker::~SpellChecker()
{
    // A dictionary still being read is waited for: its thread cannot be stopped midway.
    if (m_loader)
        m_loader->wait();
}

void SpellChecker::load(const std::optional<Dictionary>& dictionary, const QString& ownWords,
                        const QStringList& gameWords)
{
    if (m_loader)
        return;
    m_ownWordsFile = ownWords;
    for (const QString& word : gameWords)
        m_game.insert(lookupForm(word));
    if (!dictionary) {
        m_problem = QStringLiteral("Kein deutsches Wörterbuch gefunden.");
        emit changed();
        return;
    }
    auto result = std::make_shared<Loaded>();
    m_loader = QThread::create([dictionary, ownWords, gameWords, result] {
        result->speller = HunspellSpeller::open(*dictionary);
        if (!ownWords.isEmpty())
            result->ownWords = ownwords::read(ownWords);
        // Known to Hunspell too, so that they are suggested for their own misspellings.
        if (result->speller) {
            for (const QString& word : gameWords + result->ownWords)
                addTo(*result->speller, lookupForm(word));
        }
    });
    connect(m_loader, &QThread::finished, this, [this, dictionary, result] {
        m_loader->deleteLater();
        m_loader = nullptr;
        if (!result->speller)
            m_problem = QStringLiteral("Das Wörterbuch %1 kann nicht gelesen werden.")
                            .arg(QDir::toNativeSeparators(dictionary->wordFile));
        take(std::move(*result));
    });
    // Deleted with the checker, after the wait, when its end was not handled before.
    m_loader->setParent(this);
    m_loader->start(QThread::LowPriority);
}

void SpellChecker::take(Loaded&& loaded)
{
    for (const QString& word : std::as_const(loaded.ownWords))
        m_own.insert(lookupForm(word));
    if (loaded.speller)
        setSpeller(std::move(loaded.speller));
    else
        emit changed();
}

void SpellChecker::setSpeller(std::unique_ptr<Speller> speller)
{
    m_speller = std::move(speller);
    m_problem.clear();
    forgetAnswers();
    emit changed();
}

void SpellChecker::forgetAnswers()
{
    m_known.clear();
    m_accepted.clear();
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
    if (m_ignored.contains(word) || m_own.contains(word) || m_game.contains(word))
        return true;
    const auto found = m_known.constFind(word);
    if (found != m_known.cend())
        return *found;
    const bool known = m_speller->knows(word);
    m_known.insert(QString(word.constData(), word.size()), known); // kept: a copy of its own
    return known;
}

bool SpellChecker::accepts(QStringView word)
{
    // Looked up in place: most words are known already, and a copy of each would cost more
    // than the look-up.
    const QString text = QString::fromRawData(word.data(), word.size());
    const auto found = m_accepted.constFind(text);
    if (found != m_accepted.cend())
        return *found;
    const bool accepted = isPlainLetters(word) ? knows(text) || acceptsCapitals(text, m_knows)
                                               : acceptsWritten(lookupForm(word), m_knows);
    m_accepted.insert(QString(word.data(), word.size()), accepted);
    return accepted;
}

bool SpellChecker::isMisspelt(QStringView paragraph, const Word& word)
{
    if (!isChecking())
        return false;
    if (accepts(paragraph.mid(word.start, word.length)))
        return false;
    // An abbreviation is in the dictionary with its full stop: "usw.".
    return word.end() >= paragraph.size() || paragraph[word.end()] != u'.' ||
           !knows(lookupForm(paragraph.mid(word.start, word.length)) + u'.');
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

QStringList SpellChecker::stems(const QString& word)
{
    return m_speller ? m_speller->stems(word) : QStringList();
}

QStringList SpellChecker::suggestions(const QString& word)
{
    if (!m_speller)
        return {};
    const QString asked = lookupForm(word);
    const QString key = withoutUmlauts(asked);
    QStringList candidates;
    for (const QString& spelling : umlautSpellings(asked)) {
        if (knows(spelling))
            candidates << spelling;
    }
    candidates += m_speller->suggestions(asked);
    // A suggestion is a word the dictionary takes, not a fragment of one.
    const auto usable = [this, &asked](const QString& suggestion) {
        if (suggestion == asked || suggestion.startsWith(u'-') || suggestion.endsWith(u'-'))
            return false;
        const QStringList words = suggestion.split(u' ', Qt::SkipEmptyParts);
        return !words.isEmpty() && std::all_of(words.cbegin(), words.cend(),
                                               [this](const QString& w) { return knows(w); });
    };
    QStringList umlauts;
    QStringList others;
    for (const QString& suggestion : std::as_const(candidates)) {
        if (umlauts.contains(suggestion) || others.contains(suggestion) || !usable(suggestion))
            continue;
        (withoutUmlauts(suggestion) == key ? umlauts : others) << suggestion;
    }
    // A suggestion that splits the word in two ("Zwergen schmiede") comes after those that
    // keep it one word.
    std::stable_partition(others.begin(), others.end(),
                          [](const QString& suggestion) { return !suggestion.contains(u' '); });
    return (umlauts + others).mid(0, maxSuggestions);
}

void SpellChecker::ignore(const QString& word)
{
    m_ignored.insert(lookupForm(word));
    m_accepted.clear();
    emit changed();
}

bool SpellChecker::isOwnWord(const QString& word) const
{
    return m_own.contains(lookupForm(word));
}

userfiles::WriteFault SpellChecker::addOwnWord(const QString& word)
{
    return changeOwnWord(word, true);
}

userfiles::WriteFault SpellChecker::removeOwnWord(const QString& word)
{
    return changeOwnWord(word, false);
}

userfiles::WriteFault SpellChecker::changeOwnWord(const QString& word, bool add)
{
    const QString form = lookupForm(word);
    if (add)
        m_own.insert(form);
    else
        m_own.remove(form);
    if (m_speller)
        add ? addTo(*m_speller, form) : m_speller->remove(form);
    forgetAnswers();
    emit changed();
    if (m_ownWordsFile.isEmpty())
        return {};
    return ownwords::change(m_ownWordsFile, form, add);
}

} // namespace spelling
