#pragma once

#include "spelling/dictionary.h"
#include "spelling/speller.h"

#include <memory>

class Hunspell;

namespace spelling {

// A Speller over a Hunspell dictionary.
class HunspellSpeller : public Speller {
public:
    // Reads the dictionary's files, which takes a while: a worker thread's task. Null when
    // the files cannot be read.
    [[nodiscard]] static std::unique_ptr<HunspellSpeller> open(const Dictionary& dictionary);
    ~HunspellSpeller() override;

    [[nodiscard]] bool knows(const QString& word) override;
    [[nodiscard]] QStringList suggestions(const QString& word) override;
    [[nodiscard]] QStringList stems(const QString& word) override;
    void add(const QString& word) override;
    void addLike(const QString& word, const QString& model) override;
    void remove(const QString& word) override;

private:
    HunspellSpeller(std::unique_ptr<Hunspell> hunspell, bool utf8);
    [[nodiscard]] std::string encoded(const QString& word) const;
    [[nodiscard]] QString decoded(const std::string& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8;
};

} // namespace spelling
