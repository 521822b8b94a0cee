#include "recovery/draft_file.h"

#include "book/markup.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace recovery {

namespace {

const QString header = QStringLiteral("<!-- Vardenholm Bucheditor, Entwurf; Schreibmarke %1 -->");

} // namespace

QByteArray draftBytes(const QStringList& markupLines, int caret)
{
    QString text = header.arg(caret);
    text += book::markup::lineEnd;
    for (const QString& line : markupLines) {
        text += line;
        text += book::markup::lineEnd;
    }
    return text.toUtf8();
}

std::optional<Draft> readDraft(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    static const QRegularExpression first(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(header).replace(
            QStringLiteral("\\%1"), QStringLiteral("(\\d{1,9})"))));
    const qsizetype end = text.indexOf(book::markup::lineEnd);
    if (end < 0)
        return std::nullopt;
    const QRegularExpressionMatch m = first.match(QStringView(text).left(end));
    // The markup ends with its last line's end: a draft cut short anywhere fails here or in
    // the markup's own reading.
    if (!m.hasMatch() || !text.endsWith(book::markup::lineEnd))
        return std::nullopt;
    std::optional<PastedText> book = pastedFromMarkup(QStringView(text).mid(end + 2));
    if (!book)
        return std::nullopt;
    // Read as a paste, the markup's last line end would start a paragraph of its own.
    book->removeLast();
    return Draft{std::move(*book), m.captured(1).toInt()};
}

} // namespace recovery
