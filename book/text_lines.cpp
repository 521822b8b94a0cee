#include "book/text_lines.h"

#include "book/markup.h"

namespace book {
namespace {

// How many characters the line end at the start of `rest` takes; none when no line ends there.
qsizetype lineEndAt(QStringView rest)
{
    if (rest.startsWith(u"\r\r\n"))
        return 3;
    if (rest.startsWith(u"\r\n"))
        return 2;
    return !rest.isEmpty() && (rest.front() == u'\n' || rest.front() == u'\r') ? 1 : 0;
}

} // namespace

QList<QStringView> textLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = lineEndAt(text.mid(i));
        if (end == 0) {
            ++i;
            continue;
        }
        lines << text.mid(start, i - start);
        i += end;
        start = i;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QStringView withoutLastLineEnd(QStringView text)
{
    // Read from the end, as the lines are read from the start: a CR before CR LF belongs to it.
    for (const QStringView end : {u"\r\r\n", u"\r\n", u"\n", u"\r"})
        if (text.endsWith(end))
            return text.chopped(end.size());
    return text;
}

QString crLfText(const QStringList& lines)
{
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + markup::lineEnd.size();
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += markup::lineEnd;
    }
    return text;
}

} // namespace book
