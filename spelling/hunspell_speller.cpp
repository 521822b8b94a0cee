#include "spelling/hunspell_speller.h"

#include <QDir>
#include <QFile>

#include <hunspell.hxx>

namespace spelling {

namespace {

// The path as Hunspell opens it: on Windows, a path in UTF-8 behind the long-path prefix is
// opened by its wide name, so a user name with umlauts in it does no harm.
std::string hunspellPath(const QString& path)
{
#ifdef Q_OS_WIN
    return (QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(path)).toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

} // namespace

std::unique_ptr<HunspellSpeller> HunspellSpeller::open(const Dictionary& dictionary)
{
    // Hunspell reports a file it cannot open only on its error output and then knows no
    // word at all: make sure of the files first.
    if (!QFile(dictionary.affixFile).open(QIODevice::ReadOnly) ||
        !QFile(dictionary.wordFile).open(QIODevice::ReadOnly))
        return nullptr;
    auto hunspell = std::make_unique<Hunspell>(hunspellPath(dictionary.affixFile).c_str(),
                                               hunspellPath(dictionary.wordFile).c_str());
    const bool utf8 = QString::fromStdString(hunspell->get_dict_encoding())
                          .compare(u"UTF-8", Qt::CaseInsensitive) == 0;
    auto speller = std::unique_ptr<HunspellSpeller>(new HunspellSpeller(std::move(hunspell), utf8));
    // Hunspell that could not read its files, here or anywhere on the way, knows no word at
    // all; a German dictionary knows this one.
    if (!speller->knows(QStringLiteral("und")))
        return nullptr;
    return speller;
}

HunspellSpeller::HunspellSpeller(std::unique_ptr<Hunspell> hunspell, bool utf8)
    : m_hunspell(std::move(hunspell)), m_utf8(utf8)
{
}

HunspellSpeller::~HunspellSpeller() = default;

std::string HunspellSpeller::encoded(const QString& word) const
{
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString HunspellSpeller::decoded(const std::string& word) const
{
    return m_utf8 ? QString::fromStdString(word) : QString::fromLatin1(word);
}

bool HunspellSpeller::knows(const QString& word)
{
    // A word a Latin-1 dictionary cannot even spell is not in it.
    if (!m_utf8 && QString::fromLatin1(word.toLatin1()) != word)
        return false;
    return m_hunspell->spell(encoded(word));
}

void HunspellSpeller::add(const QString& word)
{
    if (m_utf8 || QString::fromLatin1(word.toLatin1()) == word)
        m_hunspell->add(encoded(word));
}

void HunspellSpeller::addLike(const QString& word, const QString& model)
{
    if (m_utf8 || QString::fromLatin1(word.toLatin1()) == word)
        m_hunspell->add_with_affix(encoded(word), encoded(model));
}

void HunspellSpeller::remove(const QString& word)
{
    if (m_utf8 || QString::fromLatin1(word.toLatin1()) == word)
        m_hunspell->remove(encoded(word));
}

QStringList HunspellSpeller::suggestions(const QString& word)
{
    QStringList result;
    for (const std::string& suggestion : m_hunspell->suggest(encoded(word)))
        result << decoded(suggestion);
    return result;
}

QStringList HunspellSpeller::stems(const QString& word)
{
    QStringList result;
    if (!m_utf8 && QString::fromLatin1(word.toLatin1()) != word)
        return result;
    for (const std::string& stem : m_hunspell->stem(encoded(word)))
        if (const QString decodedStem = decoded(stem); !result.contains(decodedStem))
            result << decodedStem;
    return result;
}

} // namespace spelling
