/*
 * Writes a draft as one header line followed by the book's markup, and reads it back strictly.
 * Both directions share the two header templates: draftBytes fills them in, and readDraft matches
 * the first line against patterns made from them, so a changed template leaves earlier drafts
 * unread.
 */
#include "recovery/draft_file.h"

#include "book/markup.h"
#include "book/text_lines.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace recovery {

namespace {

// The file's path is percent-encoded: it then holds no space and no "-->".
const QString header = QStringLiteral("<!-- Vardenholm Bucheditor, Entwurf; Schreibmarke %1 -->");
const QString headerWithFile =
    QStringLiteral("<!-- Vardenholm Bucheditor, Entwurf; Schreibmarke %1; Datei %2 %3 %4 -->");

// Escaping puts a backslash before each percent sign, hence the searches for "\%1" and the like.
// Nine digits at most keep the caret within an int.
QString pattern(const QString& header)
{
    return QRegularExpression::anchoredPattern(
        QRegularExpression::escape(header)
            .replace(QStringLiteral("\\%1"), QStringLiteral("(\\d{1,9})"))
            .replace(QStringLiteral("\\%2"), QStringLiteral("(\\d{1,19})"))
            .replace(QStringLiteral("\\%3"), QStringLiteral("(-?\\d{1,19})"))
            .replace(QStringLiteral("\\%4"), QStringLiteral("(\\S+)")));
}

} // namespace

QByteArray draftBytes(const QStringList& markupLines, int caret, const BookFileOfDraft& file)
{
    // The path is filled in last: its percent codes, such as %20 for a space, could be taken for
    // places by a later arg.
    QString text = file.path.isEmpty()
                       ? header.arg(caret)
                       : headerWithFile.arg(caret)
                             .arg(file.size)
                             .arg(file.modified)
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(file.path)));
    text += book::markup::lineEnd;
    text += book::crLfText(markupLines);
    return text.toUtf8();
}

std::optional<Draft> readDraft(const QByteArray& bytes)
{
    // Stateless makes a character cut off at the very end an error; otherwise the decoder would
    // wait for its remaining bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    static const QRegularExpression first(pattern(header));
    static const QRegularExpression firstWithFile(pattern(headerWithFile));
    const qsizetype end = text.indexOf(book::markup::lineEnd);
    if (end < 0)
        return std::nullopt;
    QRegularExpressionMatch m = first.match(QStringView(text).left(end));
    BookFileOfDraft file;
    if (!m.hasMatch()) {
        m = firstWithFile.match(QStringView(text).left(end));
        // If this header does not match either, the captures are empty and the check below refuses
        // the draft.
        file = {QUrl::fromPercentEncoding(m.captured(4).toLatin1()), m.captured(2).toLongLong(),
                m.captured(3).toLongLong()};
    }
    // The markup ends with its last line's end: a draft cut short anywhere fails here or in
    // the markup's own reading.
    if (!m.hasMatch() || !text.endsWith(book::markup::lineEnd))
        return std::nullopt;
    // The 2 steps over the CR LF that ends the header.
    WholeBook book = readWholeBook(QStringView(text).mid(end + 2));
    if (!book.markup)
        return std::nullopt;
    return Draft{std::move(book.book), m.captured(1).toInt(), file};
}

} // namespace recovery
