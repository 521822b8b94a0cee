#include "surface/html_source.h"

#include "surface/html_tokens.h"

#include <QRegularExpression>

namespace html {

namespace {

bool isOneOf(QStringView name, std::initializer_list<QStringView> names)
{
    for (const QStringView n : names)
        if (name == n)
            return true;
    return false;
}

// `page` without the elements it never shows: a template's content is for scripts.
QString withoutTemplates(const QString& page)
{
    if (!page.contains(QLatin1String("<template"), Qt::CaseInsensitive))
        return page;
    const QList<Tag> tags = tagsOf(page);
    QString result;
    qsizetype done = 0;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        if (!tags[i].opens(u"template") || tags[i].selfClosing)
            continue;
        const qsizetype end = endTagOf(tags, i);
        result += QStringView(page).mid(done, tags[i].from - done);
        done = end < 0 ? page.size() : tags[end].to;
        if (end < 0)
            break;
        i = end;
    }
    result += QStringView(page).mid(done);
    return result;
}

// Details as a reader sees them: the summary of each, a line of its own, and the body of
// those that are open; what a closed one holds the reader never saw.
QString withDetailsAsShown(const QString& page)
{
    if (!page.contains(QLatin1String("<details"), Qt::CaseInsensitive))
        return page;
    QString result;
    qsizetype done = 0;
    QList<bool> details;    // each details element open around here: whether it is closed
    qsizetype hidden = -1;  // the outermost closed one, whose body is left out
    bool inSummary = false; // in the summary of that one, which stays
    const auto visible = [&] { return hidden < 0 || (inSummary && details.size() - 1 == hidden); };
    for (const Tag& tag : tagsOf(page)) {
        const bool isDetails = tag.name == u"details";
        if (!isDetails && tag.name != u"summary")
            continue;
        if (visible())
            result += QStringView(page).mid(done, tag.from - done);
        done = tag.to;
        if (isDetails && !tag.closing) {
            if (visible())
                result += QLatin1String("<div>");
            details << !attribute(tag.attributes, u"open");
            if (details.last() && hidden < 0)
                hidden = details.size() - 1;
        } else if (isDetails && !details.isEmpty()) {
            details.removeLast();
            if (hidden == details.size())
                hidden = -1;
            if (visible())
                result += QLatin1String("</div>");
        } else if (!isDetails && !tag.closing) {
            inSummary = inSummary || (hidden >= 0 && details.size() - 1 == hidden);
            if (visible())
                result += QLatin1String("<div>");
        } else if (!isDetails) {
            if (visible())
                result += QLatin1String("</div>");
            inSummary = false;
        }
    }
    if (visible())
        result += QStringView(page).mid(done);
    return result;
}

// `page` with each start tag of `element` replaced by what `replacement` makes of it; a
// tag it makes nothing of stays.
template <typename Replacement>
QString withTagsReplaced(const QString& page, QStringView element, Replacement replacement)
{
    if (!page.contains(u'<' + element.toString(), Qt::CaseInsensitive))
        return page;
    QString result;
    qsizetype done = 0;
    for (const Tag& tag : tagsOf(page)) {
        if (!tag.opens(element))
            continue;
        const std::optional<QString> text = replacement(tag);
        if (!text)
            continue;
        result += QStringView(page).mid(done, tag.from - done);
        result += *text;
        done = tag.to;
    }
    result += QStringView(page).mid(done);
    return result;
}

// An image shows its text where it has one, as the browsers' own plain text does: its alt
// text, else its title.
QString withImageTexts(const QString& page)
{
    return withTagsReplaced(page, u"img", [](const Tag& tag) -> std::optional<QString> {
        QString text = attribute(tag.attributes, u"alt").value_or(QString());
        if (text.isEmpty())
            text = attribute(tag.attributes, u"title").value_or(QString());
        if (text.isEmpty())
            return std::nullopt;
        return text.replace(QLatin1Char('<'), QLatin1String("&lt;")); // text, never a tag
    });
}

// `pre`, a whole preformatted element, with every blank of its text (not of its tags) kept.
QString withKeptBlanks(QStringView pre)
{
    QString result;
    result.reserve(pre.size());
    qsizetype done = 0;
    const auto text = [&](qsizetype to) {
        for (const QChar c : pre.mid(done, to - done))
            result += c == u' ' ? keptBlank : QString(c);
    };
    for (const Tag& tag : tagsOf(pre)) {
        text(tag.from);
        result += pre.mid(tag.from, tag.to - tag.from);
        done = tag.to;
    }
    text(pre.size());
    return result;
}

// A preformatted element, and what stood at its start before its first line of text taken
// out of it: a row of buttons, a picture, an empty block that the page draws over or above
// the code. Qt would read the code's first line into a paragraph of its own, its blanks
// apart from its text. Blocks that hold text come before the code; the rest is dropped.
struct CodeFirst {
    QString above;
    QString pre;
};

CodeFirst withCodeFirst(const QString& pre)
{
    const QList<Tag> tags = tagsOf(pre);
    CodeFirst result;
    if (tags.isEmpty())
        return {{}, pre};
    qsizetype at = tags.first().to;
    const QString start = pre.left(at);
    for (qsizetype i = 1; i < tags.size() && tags[i].from == at && !tags[i].closing;) {
        const QString& name = tags[i].name;
        const bool block =
            isOneOf(name, {u"div", u"p", u"nav", u"figure", u"section", u"header", u"form"});
        if (!block && !isOneOf(name, {u"button", u"svg", u"picture", u"a", u"i", u"img", u"input"}))
            break;
        const bool empty = isVoid(name) || tags[i].selfClosing;
        const qsizetype endTag = empty ? i : endTagOf(tags, i);
        if (endTag < 0)
            break;
        const qsizetype end = tags[endTag].to;
        const QString element = pre.mid(at, end - at);
        const QString text = textOf(element);
        // A link or an icon holding blanks may be the first line's indentation.
        if (block && !text.trimmed().isEmpty())
            result.above += element;
        else if (!(block || name == u"button" || name == u"svg" ? text.trimmed() : text).isEmpty())
            break;
        at = end;
        i = endTag + 1;
    }
    result.pre = start + pre.mid(at);
    // A line break that ends the code ends its last line and starts none, wherever the
    // elements around the code close.
    static const QRegularExpression lastBreak(
        QStringLiteral("\\r?\\n((?:</\\w+\\s*>)*</pre\\s*>)$"),
        QRegularExpression::CaseInsensitiveOption);
    result.pre.replace(lastBreak, QStringLiteral("\\1"));
    return result;
}

bool isBlock(QStringView name)
{
    return isOneOf(name, {u"p",     u"div",   u"h1",    u"h2",   u"h3",  u"h4", u"h5",
                          u"h6",    u"ul",    u"ol",    u"li",   u"dl",  u"dt", u"dd",
                          u"table", u"thead", u"tbody", u"tr",   u"td",  u"th", u"blockquote",
                          u"pre",   u"hr",    u"body",  u"html", u"head"});
}

// `page` with each line break a plain one: Qt reads a <br> with a style of its own as a
// blank.
QString withPlainBreaks(const QString& page)
{
    return withTagsReplaced(page, u"br",
                            [](const Tag&) { return std::optional(QStringLiteral("<br>")); });
}

// HTML as a reader sees it, before Qt reads it: Qt keeps white space that a browser drops
// between blocks (it ends up at a paragraph's end, or joins text after a block to the block
// before it). Preformatted text shows its white space as it stands.
QString withoutSourceFormatting(const QString& page)
{
    const QList<Tag> tags = tagsOf(page);
    QString result;
    result.reserve(page.size());
    // The text between two tags, white space that only lays out the source dropped: after
    // a block's end or a line break, and before a block's start or end.
    const auto gap = [&](qsizetype from, qsizetype to, const Tag* before, const Tag* after) {
        QStringView text = QStringView(page).mid(from, to - from);
        if (before && ((before->closing && isBlock(before->name)) || before->opens(u"br")))
            while (!text.isEmpty() && text.front().isSpace())
                text = text.mid(1);
        if (after && isBlock(after->name))
            while (!text.isEmpty() && text.back().isSpace())
                text.chop(1);
        return text;
    };
    qsizetype done = 0;
    const Tag* previous = nullptr;
    bool afterPre = false;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const Tag& tag = tags[i];
        QString before = gap(done, tag.from, previous, &tag).toString();
        if (!tag.opens(u"pre")) {
            result += before;
            result += QStringView(page).mid(tag.from, tag.to - tag.from);
            done = tag.to;
            previous = &tag;
            continue;
        }
        // The element up to its first end tag, as a browser reads it.
        qsizetype end = i + 1;
        while (end < tags.size() && !tags[end].closes(u"pre"))
            ++end;
        if (end == tags.size()) {
            result += before;
            result += QStringView(page).mid(tag.from, tag.to - tag.from);
            done = tag.to;
            previous = &tag;
            continue;
        }
        // White space beside a preformatted block is layout, as beside any other block.
        if (afterPre)
            before = before.trimmed();
        const CodeFirst code = withCodeFirst(page.mid(tag.from, tags[end].to - tag.from));
        result += before + code.above + withKeptBlanks(code.pre);
        done = tags[end].to;
        previous = &tags[end];
        afterPre = true;
        i = end;
    }
    QString rest = gap(done, page.size(), previous, nullptr).toString();
    result += afterPre ? rest.trimmed() : rest;
    return result;
}

} // namespace

QString asReaderSaw(const QString& page)
{
    return withoutSourceFormatting(
        withPlainBreaks(withImageTexts(withDetailsAsShown(withoutTemplates(page)))));
}

ListNumbers listNumbers(const QString& page)
{
    ListNumbers numbers;
    struct Open {
        std::optional<int> start;
        bool counted = false;
    };
    QList<Open> open;
    const auto number = [](const Tag& tag, QStringView name) {
        const std::optional<QString> value = attribute(tag.attributes, name);
        return value ? leadingNumber(*value) : std::nullopt;
    };
    for (const Tag& tag : tagsOf(page)) {
        if (tag.name == u"ol" || tag.name == u"ul") {
            if (tag.closing && !open.isEmpty())
                open.removeLast();
            else if (!tag.closing)
                open << Open{number(tag, u"start")};
        } else if (tag.opens(u"li")) {
            if (!open.isEmpty() && !open.last().counted) {
                open.last().counted = true;
                numbers.starts << open.last().start;
            }
            numbers.values << number(tag, u"value");
        }
    }
    return numbers;
}

} // namespace html
