/*
 * Cuts an HTML text into tags in one forward walk and answers questions about the result. tagsOf
 * jumps from '<' to '<', lets endOfTag find where each tag ends, and keeps what follows the name
 * unparsed until attribute is asked for a value. endTagOf pairs tags by counting depth over that
 * flat list, and textOf joins the stretches between them. No state outlives a call, but a tag's
 * attributes are a view into the text given, so that text must outlive the tags.
 */
#include "surface/html_tokens.h"

namespace html {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Just after the '>' that closes the tag whose name ends at `from`, quoted values skipped;
// -1 when none does.
qsizetype endOfTag(QStringView html, qsizetype from)
{
    // A quote mark opens a value only after '=', blanks allowed between. So the '>' in title="x>y"
    // is skipped, while a stray apostrophe elsewhere in the tag opens nothing and cannot hide the
    // real end.
    char16_t quote = 0;
    bool afterEquals = false;
    for (qsizetype i = from; i < html.size(); ++i) {
        const char16_t c = html[i].unicode();
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (afterEquals && (c == u'"' || c == u'\'')) {
            quote = c;
            afterEquals = false;
        } else if (c == u'>') {
            return i + 1;
        } else if (c == u'=') {
            afterEquals = true;
        } else if (!isBlank(html[i])) {
            afterEquals = false;
        }
    }
    return -1;
}

// Elements whose content is no markup of the page: what a reader sees of them is nothing.
bool hidesItsContent(QStringView name)
{
    return name == u"script" || name == u"style" || name == u"template";
}

} // namespace

QList<Tag> tagsOf(QStringView html)
{
    QList<Tag> tags;
    const qsizetype size = html.size();
    qsizetype i = html.indexOf(u'<');
    while (i >= 0 && i + 1 < size) {
        const QChar next = html[i + 1];
        // Tested before the other declarations: a comment also begins with "<!", but may hold a
        // '>' that would end it too early. One that is never closed takes the rest of the text,
        // and the tags found so far are returned.
        if (html.mid(i).startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(u"-->", i + 4);
            if (end < 0)
                break;
            i = html.indexOf(u'<', end + 3);
            continue;
        }
        if (next == u'!' || next == u'?') {
            const qsizetype end = html.indexOf(u'>', i + 2);
            if (end < 0)
                break;
            i = html.indexOf(u'<', end + 1);
            continue;
        }
        Tag tag;
        tag.from = i;
        tag.closing = next == u'/';
        const qsizetype nameStart = i + (tag.closing ? 2 : 1);
        // A name must begin with a letter, so the '<' of "a < b" or "<3" is text, and the search
        // resumes just after it.
        if (nameStart >= size || !isAsciiLetter(html[nameStart])) {
            i = html.indexOf(u'<', i + 1);
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < size && isNameCharacter(html[nameEnd]))
            ++nameEnd;
        tag.to = endOfTag(html, nameEnd);
        if (tag.to < 0)
            break;
        tag.name = html.mid(nameStart, nameEnd - nameStart).toString().toLower();
        qsizetype attributesEnd = tag.to - 1;
        tag.selfClosing = html[attributesEnd - 1] == u'/' && attributesEnd - 1 >= nameEnd;
        if (tag.selfClosing)
            --attributesEnd;
        tag.attributes = html.mid(nameEnd, attributesEnd - nameEnd);
        tags.append(tag);
        i = tag.to;
        if (!tag.closing && !tag.selfClosing && hidesItsContent(tag.name)) {
            // Up to its own end tag, which is read as a tag again.
            const QString end = QLatin1String("</") + tag.name;
            // The name was put in lower case, so the search ignores case to find the page's own
            // spelling. It leaves i on the '<' of the end tag, which the next round reads; without
            // an end tag nothing further counts as a tag.
            i = html.indexOf(end, i, Qt::CaseInsensitive);
            if (i < 0)
                break;
            continue;
        }
        i = html.indexOf(u'<', i);
    }
    return tags;
}

std::optional<QString> attribute(QStringView attributes, QStringView name)
{
    const qsizetype size = attributes.size();
    qsizetype i = 0;
    while (i < size) {
        while (i < size && (isBlank(attributes[i]) || attributes[i] == u'/'))
            ++i;
        const qsizetype nameStart = i;
        // A '/' ends a name but not an unquoted value, so href=a/b gives "a/b" whole.
        while (i < size && !isBlank(attributes[i]) && attributes[i] != u'=' &&
               attributes[i] != u'/')
            ++i;
        const QStringView found = attributes.mid(nameStart, i - nameStart);
        while (i < size && isBlank(attributes[i]))
            ++i;
        QStringView value;
        if (i < size && attributes[i] == u'=') {
            ++i;
            while (i < size && isBlank(attributes[i]))
                ++i;
            if (i < size && (attributes[i] == u'"' || attributes[i] == u'\'')) {
                const qsizetype close = attributes.indexOf(attributes[i], i + 1);
                // A value whose quote is never closed runs to the end. The step past the quote can
                // then leave i beyond size, which is why every read here first checks i < size.
                const qsizetype end = close < 0 ? size : close;
                value = attributes.mid(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype start = i;
                while (i < size && !isBlank(attributes[i]))
                    ++i;
                value = attributes.mid(start, i - start);
            }
        }
        if (found.isEmpty())
            ++i;
        else if (found.compare(name, Qt::CaseInsensitive) == 0)
            return value.toString();
    }
    return std::nullopt;
}

std::optional<int> leadingNumber(QStringView value)
{
    value = value.trimmed();
    qsizetype digits = value.startsWith(u'-') ? 1 : 0;
    // isDigit also accepts the digits of other scripts; the bound keeps to 0 to 9. "3px" stops
    // after one digit and gives 3, while "-", "px" or a number too large for int fails in toInt
    // and gives none.
    while (digits < value.size() && value[digits].isDigit() && value[digits].unicode() < 0x80)
        ++digits;
    bool ok = false;
    const int number = value.left(digits).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

bool isVoid(QStringView name)
{
    static const QStringView voids[] = {u"area",   u"base",  u"br",    u"col",  u"embed",
                                        u"hr",     u"img",   u"input", u"link", u"meta",
                                        u"source", u"track", u"wbr"};
    for (const QStringView element : voids)
        if (name == element)
            return true;
    return false;
}

// For two nested lists the depth runs 1, 2, 1, 0, and the index of the second end tag is returned.
// A self-closing start never raises the depth, so its own index comes back at once.
qsizetype endTagOf(const QList<Tag>& tags, qsizetype start)
{
    const QString& name = tags[start].name;
    int depth = 0;
    for (qsizetype i = start; i < tags.size(); ++i) {
        if (tags[i].opens(name) && !tags[i].selfClosing)
            ++depth;
        else if (tags[i].closes(name))
            --depth;
        if (depth <= 0)
            return i;
    }
    return -1;
}

QString textOf(QStringView html)
{
    QString text;
    // End of the last tag handled: each round adds the stretch from here to the next tag, and the
    // tail is added after the loop.
    qsizetype done = 0;
    for (const Tag& tag : tagsOf(html)) {
        text += html.mid(done, tag.from - done);
        done = tag.to;
    }
    text += html.mid(done);
    return text;
}

} // namespace html
