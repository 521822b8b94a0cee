#pragma once

#include "spelling/dictionary.h"
#include "spelling/speller.h"
#include "spelling/word_forms.h"
#include "spelling/words.h"
#include "userfiles/whole_file.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

class QThread;

namespace spelling {

// Which words of the book are misspelt, for the display only: it reads paragraphs and
// answers, and never touches a document. A word is looked up as Hunspell sees it (composed,
// without invisible joiners, a capital ẞ as SS, capitals and elisions as German writes them),
// each once; the answer is kept until the dictionary or the player's words change.
class SpellChecker : public QObject {
    Q_OBJECT
public:
    explicit SpellChecker(QObject* parent = nullptr);
    ~SpellChecker() override;

    // Reads `dictionary`, and the player's own words from the file at `ownWords`, on a worker
    // thread, so the caller never waits for them; the result arrives through the event loop
    // and `changed` tells of it. `gameWords` are known from then on too. Without a
    // dictionary nothing is ever marked.
    void load(const std::optional<Dictionary>& dictionary, const QString& ownWords = {},
              const QStringList& gameWords = {});
    // Checks with `speller` from now on.
    void setSpeller(std::unique_ptr<Speller> speller);

    [[nodiscard]] bool hasDictionary() const { return m_speller != nullptr; }
    // Why there is no dictionary, in German; empty while there is one or it is being read.
    [[nodiscard]] const QString& problem() const { return m_problem; }
    // Whether misspellings are looked for: a dictionary is there and the user left it on.
    [[nodiscard]] bool isChecking() const { return m_speller && m_switchedOn; }
    void setSwitchedOn(bool on);

    // The misspelt words of `paragraph`; none while not checking.
    [[nodiscard]] QList<Word> misspelt(QStringView paragraph);
    // Those of its `stretch` alone, one that starts and ends between words.
    [[nodiscard]] QList<Word> misspelt(QStringView paragraph, const Word& stretch);
    // Whether `word`, a word of `paragraph`, is misspelt.
    [[nodiscard]] bool isMisspelt(QStringView paragraph, const Word& word);
    // At most `maxSuggestions` spellings the user may have meant: words the dictionary
    // accepts, those that differ only by umlauts or ß first.
    [[nodiscard]] QStringList suggestions(const QString& word);
    // The dictionary's base forms of `word`; none without a dictionary.
    [[nodiscard]] QStringList stems(const QString& word);
    static constexpr int maxSuggestions = 5;

    // Takes `word` as correct wherever it stands, until the program ends.
    void ignore(const QString& word);
    // The player's own words: added for good, or taken back out. The fault says why the word
    // list could not be written; the word is known (or no longer) for this run all the same.
    userfiles::WriteFault addOwnWord(const QString& word);
    userfiles::WriteFault removeOwnWord(const QString& word);
    [[nodiscard]] bool isOwnWord(const QString& word) const;

    // `word` as the dictionary is asked for it.
    [[nodiscard]] static QString lookupForm(QStringView word) { return spelling::lookupForm(word); }

signals:
    // Any mark may have come or gone: the dictionary arrived, a word was ignored or added,
    // checking was switched.
    void changed();

private:
    struct Loaded;
    void take(Loaded&& loaded);
    // Whether the dictionary knows `word` exactly as written, or the player said so.
    [[nodiscard]] bool knows(const QString& word);
    // Whether `word` is correct, in any of the forms German writes it in.
    [[nodiscard]] bool accepts(QStringView word);
    void forgetAnswers();
    userfiles::WriteFault changeOwnWord(const QString& word, bool add);

    Knows m_knows; // knows(), for the word-form rules
    std::unique_ptr<Speller> m_speller;
    QThread* m_loader = nullptr;
    QString m_problem;
    QString m_ownWordsFile;
    bool m_switchedOn = true;
    QHash<QString, bool> m_known;    // what the dictionary said of each form asked
    QHash<QString, bool> m_accepted; // the verdict on each word as it stands in the book
    QSet<QString> m_ignored;
    QSet<QString> m_own;  // the player's words
    QSet<QString> m_game; // the game's own names
};

} // namespace spelling
