#pragma once

#include "spelling/dictionary.h"
#include "spelling/speller.h"
#include "spelling/words.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

class QThread;

namespace spelling {

// Which words of the book are misspelt, for the display only: it reads paragraphs and
// answers, and never touches a document. Each word is looked up once; the answer is kept
// until the dictionary or the words ignored change.
class SpellChecker : public QObject {
    Q_OBJECT
public:
    explicit SpellChecker(QObject* parent = nullptr);
    ~SpellChecker() override;

    // Reads `dictionary` on a worker thread, so the caller never waits for it; the result
    // arrives through the event loop and `changed` tells of it. Without a dictionary nothing
    // is ever marked.
    void load(const std::optional<Dictionary>& dictionary);
    // Checks with `speller` from now on.
    void setSpeller(std::unique_ptr<Speller> speller);

    [[nodiscard]] bool hasDictionary() const { return m_speller != nullptr; }
    // Whether misspellings are looked for: a dictionary is there and the user left it on.
    [[nodiscard]] bool isChecking() const { return m_speller && m_switchedOn; }
    void setSwitchedOn(bool on);

    // The misspelt words of `paragraph`; none while not checking.
    [[nodiscard]] QList<Word> misspelt(QStringView paragraph);
    // Those of its `stretch` alone, one that starts and ends between words.
    [[nodiscard]] QList<Word> misspelt(QStringView paragraph, const Word& stretch);
    // Whether `word`, a word of `paragraph`, is misspelt.
    [[nodiscard]] bool isMisspelt(QStringView paragraph, const Word& word);
    // At most `maxSuggestions` spellings the user may have meant.
    [[nodiscard]] QStringList suggestions(const QString& word);
    static constexpr int maxSuggestions = 5;

    // Takes `word` as correct wherever it stands, until the program ends.
    void ignore(const QString& word);

signals:
    // Any mark may have come or gone: the dictionary arrived, a word was ignored, checking
    // was switched.
    void changed();

private:
    // `word` may borrow the paragraph's characters: whatever is kept of it is copied.
    [[nodiscard]] bool knows(const QString& word);

    std::unique_ptr<Speller> m_speller;
    QThread* m_loader = nullptr;
    bool m_switchedOn = true;
    QHash<QString, bool> m_known;
    QSet<QString> m_ignored;
};

} // namespace spelling
