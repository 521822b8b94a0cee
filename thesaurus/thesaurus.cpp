/*
 * Finds a pair of MyThes files, opens it and turns its entries into synonyms. The folders from
 * thesaurusFolders feed germanThesaurus, and the pair it returns goes through the checks of
 * Thesaurus::open before MyThes sees it. lookUp then asks meaningsOf for the written word and
 * after that for its stems. Words enter and leave MyThes in the files' own encoding, through the
 * encoder and decoder that the Thesaurus keeps.
 */
#include "thesaurus/thesaurus.h"

#include "userfiles/data_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <mythes.hxx>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace thesaurus {

namespace {

// Larger files are no thesaurus: the German one is 29 MB of data and 3 MB of index.
constexpr qint64 maxIndexBytes = qint64(64) << 20;

// The path as MyThes opens it, with the C library's narrow fopen: on Windows the short
// name, which the system's code page can spell whatever letters the folder has.
QByteArray mythesPath(const QString& path)
{
#ifdef Q_OS_WIN
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    // Without a buffer the call returns the length needed, its closing null included; 0 means
    // failure, and the long path is used.
    const DWORD size = GetShortPathNameW(native.c_str(), nullptr, 0);
    if (size > 0) {
        std::wstring shortName(size, L'\0');
        if (GetShortPathNameW(native.c_str(), shortName.data(), size) > 0) {
            shortName.resize(wcslen(shortName.c_str()));
            return QString::fromStdWString(shortName).toLocal8Bit();
        }
    }
    return QDir::toNativeSeparators(path).toLocal8Bit();
#else
    return QFile::encodeName(path);
#endif
}

QString unreadable(const QString& path)
{
    return QStringLiteral("Der Thesaurus %1 kann nicht gelesen werden.")
        .arg(QDir::toNativeSeparators(path));
}

QString noThesaurus(const QString& path)
{
    return QStringLiteral("Die Datei %1 ist kein Thesaurus oder ist beschädigt.")
        .arg(QDir::toNativeSeparators(path));
}

// The first line of a MyThes file names its encoding.
QByteArray firstLine(QFile& file)
{
    // The limit keeps a file without line breaks from being read whole; trimming lets files with
    // LF and CR LF endings compare equal.
    return file.readLine(256).trimmed();
}

// Whether every entry of the index points into the data, as MyThes reads them: a count, then
// that many lines of "word|offset".
bool indexFits(const QByteArray& index, qint64 dataSize)
{
    qsizetype at = index.indexOf('\n');
    if (at < 0)
        return false;
    qsizetype end = index.indexOf('\n', at + 1);
    bool ok = false;
    const qint64 count = index.mid(at + 1, end - at - 1).trimmed().toLongLong(&ok);
    // An entry takes at least a bar, a digit and a line break, so 30 bytes never hold more than
    // 10; a larger count is refused before the walk.
    if (!ok || count <= 0 || count > index.size() / 3)
        return false;
    for (qint64 i = 0; i < count; ++i) {
        // The line before was the last, so the index holds fewer entries than it counts.
        if (end < 0)
            return false;
        at = end + 1;
        end = index.indexOf('\n', at);
        const QByteArray line = index.mid(at, (end < 0 ? index.size() : end) - at);
        const qsizetype bar = line.lastIndexOf('|');
        if (bar < 0)
            return false;
        // Data of 100 bytes allows offsets 0 to 99; 100 would already be past the end.
        const qint64 offset = line.mid(bar + 1).trimmed().toLongLong(&ok);
        if (!ok || offset < 0 || offset >= dataSize)
            return false;
    }
    return true;
}

} // namespace

QStringList thesaurusFolders()
{
    return userfiles::dataFolders(u"thesaurus", u"/usr/share/mythes");
}

std::optional<Files> germanThesaurus(const QLocale& locale, const QStringList& folders)
{
    // Regions go outside, folders inside: for de_AT, an Austrian thesaurus in the second folder
    // wins over a de_DE one in the first.
    for (const QString& region : userfiles::germanRegions(locale)) {
        const QString name = QStringLiteral("th_%1_v2").arg(region);
        for (const QString& folder : folders) {
            const QDir dir(folder);
            const QFileInfo index(dir.filePath(name + QStringLiteral(".idx")));
            const QFileInfo data(dir.filePath(name + QStringLiteral(".dat")));
            if (index.isFile() && data.isFile())
                return Files{index.absoluteFilePath(), data.absoluteFilePath()};
        }
    }
    return std::nullopt;
}

std::unique_ptr<Thesaurus> Thesaurus::open(const Files& files, QString* failure)
{
    QFile index(files.index);
    QFile data(files.data);
    if (!index.open(QIODevice::ReadOnly)) {
        *failure = unreadable(files.index);
        return nullptr;
    }
    if (!data.open(QIODevice::ReadOnly)) {
        *failure = unreadable(files.data);
        return nullptr;
    }
    const QByteArray encoding = firstLine(index);
    // The size is tested before readAll takes the index into memory. Both files must name the same
    // encoding, one that Qt can decode, since one decoder serves for all text.
    if (index.size() > maxIndexBytes || firstLine(data) != encoding ||
        !QStringDecoder(encoding.constData()).isValid()) {
        *failure = noThesaurus(files.index);
        return nullptr;
    }
    // firstLine has moved past the encoding line, which indexFits expects to find and skip.
    index.seek(0);
    if (!indexFits(index.readAll(), data.size())) {
        *failure = noThesaurus(files.index);
        return nullptr;
    }
    // The temporary path arrays live until this statement ends, so their pointers hold throughout
    // the constructor.
    auto mythes = std::make_unique<MyThes>(mythesPath(files.index).constData(),
                                           mythesPath(files.data).constData());
    if (!mythes->get_th_encoding()) {
        *failure = unreadable(files.data);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<Thesaurus>(new Thesaurus(std::move(mythes), encoding));
}

Thesaurus::Thesaurus(std::unique_ptr<MyThes> mythes, const QByteArray& encoding)
    : m_mythes(std::move(mythes)),
      m_encoder(std::make_unique<QStringEncoder>(encoding.constData())),
      m_decoder(std::make_unique<QStringDecoder>(encoding.constData()))
{
}

// Defined here, where the types the header only declares are complete, as unique_ptr needs to
// delete them.
Thesaurus::~Thesaurus() = default;

QList<Meaning> Thesaurus::meaningsOf(const QString& entry) const
{
    // The index holds its entries in lower case.
    const QByteArray key = m_encoder->encode(entry.toLower());
    if (key.isEmpty() || m_encoder->hasError())
        return {};
    mentry* found = nullptr;
    const int count = m_mythes->Lookup(key.constData(), int(key.size()), &found);
    QList<Meaning> meanings;
    // Shared by all meanings, so a word shown under the first is not repeated under a later one.
    // The text with its tags is compared: "hübsch" and "hübsch (ugs.)" both stay.
    QSet<QString> seen;
    for (int i = 0; i < count; ++i) {
        Meaning meaning;
        for (int j = 0; j < found[i].count; ++j) {
            const QString shown =
                QString(m_decoder->decode(QByteArrayView(found[i].psyns[j]))).trimmed();
            const QString word = withoutTags(shown);
            if (word.isEmpty() || seen.contains(shown))
                continue;
            seen.insert(shown);
            meaning.synonyms << Synonym{shown, word};
        }
        // A meaning left without words is dropped, so lookUp can take an empty list as nothing
        // found.
        if (!meaning.synonyms.isEmpty())
            meanings << meaning;
    }
    // The decoded strings are copies, so the meanings outlive the entries MyThes frees here.
    if (found)
        m_mythes->CleanUpAfterLookup(&found, count);
    return meanings;
}

Found lookUp(const Thesaurus& thesaurus, const QString& written,
             const std::function<QStringList()>& stems)
{
    if (QList<Meaning> meanings = thesaurus.meaningsOf(written); !meanings.isEmpty())
        return {written, std::move(meanings)};
    for (const QString& entry : stems()) {
        QList<Meaning> meanings = thesaurus.meaningsOf(entry);
        if (!meanings.isEmpty())
            return {entry, std::move(meanings)};
    }
    return {};
}

QString withoutTags(QStringView shown)
{
    QString word;
    // Counts open parentheses: "a (b (c) d) e" goes 1, 2, 1, 0 and leaves "a e". A stray closing
    // one is dropped without taking the depth below 0; an unclosed one hides the rest.
    int depth = 0;
    for (const QChar c : shown) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            word += c;
    }
    return word.simplified();
}

QString asWritten(const QString& word, const QString& written, bool sentenceStart)
{
    // The tests for empty text come before each front(), which needs a character.
    if (!sentenceStart || written.isEmpty() || !written.front().isUpper() || word.isEmpty() ||
        !word.front().isLower())
        return word;
    // "schön" replacing "Hübsch" at a sentence's start becomes "Schön".
    return word.front().toUpper() + word.mid(1);
}

} // namespace thesaurus
