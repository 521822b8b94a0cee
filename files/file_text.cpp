#include "files/file_text.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace files {
namespace {

// Code page 1252's characters from 0x80 to 0x9F; the five it leaves undefined are read as
// the C1 controls of the same number, as Windows itself reads them.
constexpr std::array<char16_t, 32> windows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = b >= 0x80 && b < 0xA0 ? QChar(windows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

std::optional<QString> decoded(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Whether `text` reads as text: no NUL, and control characters other than the line ends, tabs
// and page breaks no more than one in a hundred.
bool isText(const QString& text)
{
    qsizetype controls = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0)
            return false;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\v' && u != u'\f')
            ++controls;
    }
    return controls * 100 <= text.size();
}

// Whether `bytes` are UTF-16 without a byte order mark in the byte order `lowFirst` says: text
// in the Latin letters has a zero in every other byte, and none in the others.
bool plainUtf16(QByteArrayView bytes, bool lowFirst)
{
    if (bytes.size() < 4 || bytes.size() % 2 != 0)
        return false;
    // A look at the start tells: a book's first lines are written in its own letters.
    const qsizetype looked = std::min<qsizetype>(bytes.size(), 4096);
    qsizetype zeros = 0;
    for (qsizetype i = 0; i < looked; i += 2) {
        const char low = bytes[lowFirst ? i : i + 1];
        const char high = bytes[lowFirst ? i + 1 : i];
        if (low == 0)
            return false;
        zeros += high == 0;
    }
    return zeros * 4 >= looked; // at least half of the characters
}

// Decodes `bytes` line by line: UTF-8 where a line is UTF-8, else code page 1252. The line
// ends are the markup's: CR LF, CR CR LF, LF or CR end one line each.
DecodedText byLines(QByteArrayView bytes)
{
    DecodedText decodedText;
    QString& text = decodedText.text;
    text.reserve(bytes.size());
    qsizetype line = 1;
    qsizetype start = 0;
    const auto decodeLine = [&](qsizetype end) {
        const QByteArrayView piece = bytes.sliced(start, end - start);
        if (std::optional<QString> utf8 = decoded(piece, QStringConverter::Utf8)) {
            text += *utf8;
            return;
        }
        text += fromWindows1252(piece);
        if (decodedText.codePageLines++ == 0)
            decodedText.firstCodePageLine = line;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        decodeLine(i);
        qsizetype end = i + 1;
        if (bytes.sliced(i).startsWith("\r\r\n"))
            end = i + 3;
        else if (bytes.sliced(i).startsWith("\r\n"))
            end = i + 2;
        text += QLatin1StringView(bytes.sliced(i, end - i));
        ++line;
        start = end;
        i = end - 1;
    }
    decodeLine(bytes.size());
    return decodedText;
}

} // namespace

std::optional<DecodedText> decodedText(const QByteArray& bytes)
{
    const QByteArrayView all(bytes);
    std::optional<DecodedText> result;
    const auto unicode = [&](QByteArrayView body, QStringConverter::Encoding encoding) {
        if (std::optional<QString> text = decoded(body, encoding))
            result = DecodedText{*text};
    };
    if (all.startsWith("\xFF\xFE")) {
        unicode(all.sliced(2), QStringConverter::Utf16LE);
    } else if (all.startsWith("\xFE\xFF")) {
        unicode(all.sliced(2), QStringConverter::Utf16BE);
    } else if (const bool lowFirst = plainUtf16(all, true); lowFirst || plainUtf16(all, false)) {
        unicode(all, lowFirst ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        if (result)
            result->utf16WithoutMark = true;
    } else {
        const QByteArrayView body = all.startsWith("\xEF\xBB\xBF") ? all.sliced(3) : all;
        unicode(body, QStringConverter::Utf8);
        if (!result)
            result = byLines(body);
    }
    if (!result || !isText(result->text))
        return std::nullopt;
    return result;
}

} // namespace files
