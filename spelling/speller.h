#pragma once

#include <QString>
#include <QStringList>

namespace spelling {

// What the checker asks of a dictionary. A word is one of `checkedWords`, as the checker
// looks it up.
class Speller {
public:
    virtual ~Speller() = default;
    [[nodiscard]] virtual bool knows(const QString& word) = 0;
    // Spellings the user may have meant, the likeliest first.
    [[nodiscard]] virtual QStringList suggestions(const QString& word) = 0;
    // The base forms the dictionary derives `word` from ("Häusern" from "Haus"); none
    // where it knows none.
    [[nodiscard]] virtual QStringList stems(const QString& word)
    {
        (void)word;
        return {};
    }
    // Takes `word` as a word of the dictionary from now on, or no longer, so that it is
    // suggested too; only words added can be removed.
    virtual void add(const QString& word) { (void)word; }
    // The same for `word` with the forms the dictionary gives `model`: a name added like a
    // name it knows takes its genitive too.
    virtual void addLike(const QString& word, const QString& model)
    {
        (void)model;
        add(word);
    }
    virtual void remove(const QString& word) { (void)word; }
};

} // namespace spelling
