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

} // namespace

std::optional<QString> decodedText(const QByteArray& bytes)
{
    const QByteArrayView all(bytes);
    std::optional<QString> text;
    if (all.startsWith("\xEF\xBB\xBF")) {
        text = decoded(all.sliced(3), QStringConverter::Utf8);
        if (!text)
            text = fromWindows1252(all.sliced(3));
    } else if (all.startsWith("\xFF\xFE")) {
        text = decoded(all.sliced(2), QStringConverter::Utf16LE);
    } else if (all.startsWith("\xFE\xFF")) {
        text = decoded(all.sliced(2), QStringConverter::Utf16BE);
    } else {
        text = decoded(all, QStringConverter::Utf8);
        if (!text)
            text = fromWindows1252(all);
    }
    if (!text || !isText(*text))
        return std::nullopt;
    return text;
}

} // namespace files
