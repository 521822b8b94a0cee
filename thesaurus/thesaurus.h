#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

class MyThes;
class QStringDecoder;
class QStringEncoder;

// The German thesaurus of the office suites (OpenThesaurus, in MyThes's format): the words
// that mean what a word means, for the word under the caret.
namespace thesaurus {

// A MyThes thesaurus: its index and its data.
struct Files {
    QString index;
    QString data;
};

// Where thesauri are looked for: a "thesaurus" folder beside the program (as the Windows
// program is shipped), then, but for Windows, the system's MyThes folder.
[[nodiscard]] QStringList thesaurusFolders();
// The German thesaurus for `locale` in the first of `folders` that has one: the locale's own
// (de_AT, de_CH) where it is there, otherwise de_DE.
[[nodiscard]] std::optional<Files> germanThesaurus(const QLocale& locale,
                                                   const QStringList& folders);

// One word of a meaning: as the data shows it, with the tags it carries in parentheses
// ("(ugs.)", "(ganz) anständig"), and the word that replaces, without them.
struct Synonym {
    QString shown;
    QString word;
    friend bool operator==(const Synonym&, const Synonym&) = default;
};

// The words of one meaning, in the data's order; the first names it.
struct Meaning {
    QList<Synonym> synonyms;
    friend bool operator==(const Meaning&, const Meaning&) = default;
};

class Thesaurus {
public:
    // Opens `files`; none, with the German reason in `failure`, when they cannot be read or
    // are no thesaurus. Every offset of the index is checked against the data first: the
    // library that reads them trusts them.
    [[nodiscard]] static std::unique_ptr<Thesaurus> open(const Files& files, QString* failure);
    ~Thesaurus();

    // The meanings of the entry `entry`, in any case; none when it has no entry. A word
    // that comes twice in the data is shown once.
    [[nodiscard]] QList<Meaning> meaningsOf(const QString& entry) const;

private:
    Thesaurus(std::unique_ptr<MyThes> mythes, const QByteArray& encoding);

    std::unique_ptr<MyThes> m_mythes;
    std::unique_ptr<QStringEncoder> m_encoder;
    std::unique_ptr<QStringDecoder> m_decoder;
};

// What a written word finds: the meanings of the word itself, else of the first of its
// `stems` (the dictionary's base forms: "Häusern" has "Haus"), asked for only then, that has
// an entry; `entry` is the word whose entry it is, empty when none has one.
struct Found {
    QString entry;
    QList<Meaning> meanings;
};
[[nodiscard]] Found lookUp(const Thesaurus& thesaurus, const QString& written,
                           const std::function<QStringList()>& stems);

// A word of the data without its tags: what stands in parentheses goes, and the spaces
// left are closed up ("(ein) hübsch(es Sümmchen) (ugs.)" is "hübsch").
[[nodiscard]] QString withoutTags(QStringView shown);

// `word` as it replaces `written`: with a capital where `written` begins a sentence with
// one, else as the data has it.
[[nodiscard]] QString asWritten(const QString& word, const QString& written, bool sentenceStart);

} // namespace thesaurus
