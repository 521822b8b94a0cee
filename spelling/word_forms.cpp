#include "spelling/word_forms.h"

#include "book/word_characters.h"

#include <QSet>

#include <algorithm>

namespace spelling {

namespace {

// Prepositions whose "das" is joined on without an apostrophe: "aufs", "ins", "fürs".
const QSet<QString> contractingPrepositions{
    QStringLiteral("an"),     QStringLiteral("auf"), QStringLiteral("durch"), QStringLiteral("für"),
    QStringLiteral("hinter"), QStringLiteral("in"),  QStringLiteral("über"),  QStringLiteral("um"),
    QStringLiteral("unter"),  QStringLiteral("vor")};

bool isCapitals(const QString& word)
{
    bool letters = false;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        letters = letters || c.isLetter();
    }
    return letters;
}

QString capitalised(const QString& part)
{
    return part.isEmpty() ? part : part.left(1).toUpper() + part.mid(1).toLower();
}

} // namespace

bool isPlainLetters(QStringView word)
{
    return std::all_of(word.begin(), word.end(),
                       [](QChar c) { return c.unicode() < 0x300 && c.isLetter() && c != u'ß'; });
}

QString lookupForm(QStringView word)
{
    QString form;
    form.reserve(word.size());
    for (const QChar c : word) {
        if (!book::isInvisibleJoiner(c))
            form += c == u'\u2019'                     ? QChar(u'\'')
                    : c == u'\u2010' || c == u'\u2011' ? QChar(u'-')
                                                       : c;
    }
    // Text from some programs writes "ü" as "u" and a combining diaeresis.
    return form.normalized(QString::NormalizationForm_C);
}

bool acceptsWritten(const QString& word, const Knows& knows)
{
    if (knows(word))
        return true;
    if (word.contains(u'\''))
        return acceptsElision(word, knows);
    // A suspended stem, "Schul- und Hausaufgaben", "Haus- und -pflichten".
    if (word.startsWith(u'-') && word.size() > 1) {
        const QString stem = word.mid(1);
        return knows(stem) || knows(capitalised(stem)) || acceptsCapitals(stem, knows);
    }
    return acceptsCapitals(word, knows);
}

bool acceptsElision(const QString& word, const Knows& knows)
{
    const QStringList parts = word.split(u'\'');
    // "es" joined on with an apostrophe after a verb or a pronoun ("gibt's", "Wie's") is
    // German; after a noun or a preposition ("Auto's", "auf's") it is not.
    if (parts.size() == 2 && parts[1].compare(u"s", Qt::CaseInsensitive) == 0) {
        const QString base = parts[0].toLower();
        if (contractingPrepositions.contains(base) ||
            (parts[0].front().isUpper() && !knows(base) && !acceptsCapitals(base, knows)))
            return false;
    }
    // Each part a word of its own, or a letter left of one ("für'n", "auf'm").
    return std::all_of(parts.cbegin(), parts.cend(), [&knows](const QString& part) {
        return part.size() <= 1 || knows(part) || acceptsCapitals(part, knows);
    });
}

bool acceptsCapitals(const QString& word, const Knows& knows)
{
    if (!isCapitals(word))
        return false;
    // As the same word typed normally: "STRAẞE" as "STRASSE", "E-MAIL" as "E-Mail".
    QString written = word;
    written.replace(QChar(0x1E9E), QStringLiteral("SS"));
    if (written != word && knows(written))
        return true;
    QStringList parts = written.split(u'-');
    for (QString& part : parts)
        part = capitalised(part);
    const QString eachCapitalised = parts.join(u'-');
    return knows(eachCapitalised) || knows(written.toLower()) || knows(capitalised(written));
}

} // namespace spelling
