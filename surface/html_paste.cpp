#include "surface/html_paste.h"

#include "book/plain_text.h"
#include "surface/text_formats.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

#include <map>
#include <set>

namespace {

// Parses HTML without ever fetching what it refers to: a pasted page must not make the
// editor read files or style sheets.
class InertDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Qt gives links a colour of its own; this one, which no source uses, tells it apart from a
// colour the source set.
const QColor qtLinkColour(1, 2, 3);

std::optional<book::Face> bookFace(const QTextCharFormat& format)
{
    const std::optional<QString> family = textformat::familyOf(format);
    return family ? book::faceNamed(*family) : std::nullopt;
}

std::optional<book::TColor> bookColour(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return std::nullopt;
    if (format.foreground().color() == qtLinkColour)
        return std::nullopt;
    const book::TColor colour = textformat::colourOf(format);
    if (!book::paletteEntry(colour))
        return std::nullopt;
    return colour;
}

// Only an alignment the source set and a book can say comes along; anything else gives way
// to the alignment at the place of insertion.
std::optional<book::TAlignment> bookAlignment(const QTextBlockFormat& format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return std::nullopt;
    return textformat::bookAlignmentOf(format.alignment());
}

QTextFrame* frameOf(const QTextBlock& block)
{
    return QTextCursor(block).currentFrame();
}

// Stands for a blank in preformatted text while the text is read: what Qt and the trimming
// below do to blanks must not touch the indentation a reader sees there. A private-use
// character from the last plane, which no page writes.
const QString keptBlank = QString::fromUcs4(U"\U0010FFFD", 1);

// `pre`, a whole preformatted element, with every blank of its text (not of its tags) kept.
QString withKeptBlanks(QStringView pre)
{
    QString result;
    result.reserve(pre.size());
    bool inTag = false;
    for (const QChar c : pre) {
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        if (c == u' ' && !inTag)
            result += keptBlank;
        else
            result += c;
    }
    return result;
}

// An image shows its text where it has one, as the browsers' own plain text does: its alt
// text, else its title.
QString withImageTexts(QString html)
{
    static const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(
        QStringLiteral(R"re(\s(alt|title)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype done = 0;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString alt;
        QString title;
        for (auto a = attribute.globalMatch(m.captured()); a.hasNext();) {
            const QRegularExpressionMatch value = a.next();
            (value.captured(1).compare(u"alt", Qt::CaseInsensitive) == 0 ? alt : title) =
                value.captured(2) + value.captured(3) + value.captured(4);
        }
        QString text = alt.isEmpty() ? title : alt;
        if (text.isEmpty())
            continue;
        text.replace(QLatin1Char('<'), QLatin1String("&lt;")); // text, never a tag
        result += html.mid(done, m.capturedStart() - done) + text;
        done = m.capturedEnd();
    }
    return done == 0 ? html : result + html.mid(done);
}

// Details as a reader sees them: the summary of each, a line of its own, and the body of
// those that are open; what a closed one holds the reader never saw.
QString withDetailsAsShown(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)(details|summary)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression open(QStringLiteral("(?:^|\\s)open(?:\\s|=|/|$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!html.contains(QLatin1String("<details"), Qt::CaseInsensitive))
        return html;
    QString result;
    qsizetype done = 0;
    QList<bool> details;    // each details element open around here: whether it is closed
    qsizetype hidden = -1;  // the outermost closed one, whose body is left out
    bool inSummary = false; // in the summary of that one, which stays
    const auto visible = [&] { return hidden < 0 || (inSummary && details.size() - 1 == hidden); };
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (visible())
            result += html.mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const bool isDetails = m.captured(2).compare(u"details", Qt::CaseInsensitive) == 0;
        if (isDetails && !closing) {
            if (visible())
                result += QLatin1String("<div>");
            details << !open.match(m.captured(3)).hasMatch();
            if (details.last() && hidden < 0)
                hidden = details.size() - 1;
        } else if (isDetails && !details.isEmpty()) {
            details.removeLast();
            if (hidden == details.size())
                hidden = -1;
            if (visible())
                result += QLatin1String("</div>");
        } else if (!isDetails && !closing) {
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
        result += html.mid(done);
    return result;
}

// The end of the element `name` that starts at `from` in `html`, nested ones of its name
// counted; -1 when it is never closed.
qsizetype endOfElement(const QString& html, qsizetype from, const QString& name)
{
    const QRegularExpression tag(QStringLiteral("<(/?)%1\\b[^>]*>").arg(name),
                                 QRegularExpression::CaseInsensitiveOption);
    int depth = 0;
    for (auto it = tag.globalMatch(html, from); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).isEmpty() && !m.captured().endsWith(QLatin1String("/>")))
            ++depth;
        else if (!m.captured(1).isEmpty())
            --depth;
        if (depth <= 0)
            return m.capturedEnd();
    }
    return -1;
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
    static const QRegularExpression leading(
        QStringLiteral("<(div|p|nav|figure|section|header|form|button|svg|picture|a|i|img|"
                       "input)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blocks(QStringLiteral("div|p|nav|figure|section|header|form"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    qsizetype at = pre.indexOf(u'>') + 1;
    const QString start = pre.left(at);
    CodeFirst result;
    while (true) {
        const QRegularExpressionMatch m =
            leading.match(pre, at, QRegularExpression::NormalMatch,
                          QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            break;
        const QString name = m.captured(1).toLower();
        const bool empty = name == u"img" || name == u"input" || m.captured().endsWith(u"/>");
        const qsizetype end = empty ? m.capturedEnd() : endOfElement(pre, at, name);
        if (end < 0)
            break;
        const QString element = pre.mid(at, end - at);
        const QString text = QString(element).remove(tags);
        const bool block = blocks.match(name).capturedLength() == name.size();
        // A link or an icon holding blanks may be the first line's indentation.
        if (block && !text.trimmed().isEmpty())
            result.above += element;
        else if (!(block || name == u"button" || name == u"svg" ? text.trimmed() : text).isEmpty())
            break;
        at = end;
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

// HTML as a reader sees it, before Qt reads it: Qt keeps white space that a browser drops
// between blocks (it ends up at a paragraph's end, or joins text after a block to the block
// before it), and reads a <br> with a style of its own as a blank.
QString withoutSourceFormatting(QString html)
{
    static const QRegularExpression brAttributes(QStringLiteral("<br\\b[^>]*>"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QString blocks =
        QStringLiteral("p|div|h[1-6]|ul|ol|li|dl|dt|dd|table|thead|tbody|tr|td|th|blockquote|"
                       "pre|hr|body|html|head");
    static const QRegularExpression afterBlockEnd(
        QStringLiteral("(</(?:%1)\\s*>|<br>)\\s+").arg(blocks),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression beforeBlock(QStringLiteral("\\s+(</?(?:%1)\\b)").arg(blocks),
                                                QRegularExpression::CaseInsensitiveOption);
    html.replace(brAttributes, QStringLiteral("<br>"));
    // Preformatted text shows its white space as it stands.
    static const QRegularExpression preformatted(
        QStringLiteral("<pre\\b.*?</pre\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString result;
    qsizetype done = 0;
    const auto tidy = [&](QString part) {
        part.replace(afterBlockEnd, QStringLiteral("\\1"));
        part.replace(beforeBlock, QStringLiteral("\\1"));
        return part;
    };
    for (auto it = preformatted.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // White space beside a preformatted block is layout, as beside any other block.
        QString before = tidy(html.mid(done, m.capturedStart() - done));
        while (!before.isEmpty() && before.back().isSpace())
            before.chop(1);
        if (done > 0)
            before = before.trimmed();
        const CodeFirst code = withCodeFirst(m.captured());
        result += before + code.above + withKeptBlanks(code.pre);
        done = m.capturedEnd();
    }
    QString rest = tidy(html.mid(done));
    result += done > 0 ? rest.trimmed() : rest;
    return result;
}

// The numbers that Qt's lists cannot hold: each list's "start" and each item's "value", in
// the order of the lists' first items and of the items.
struct ListNumbers {
    QList<std::optional<int>> starts; // per list, in the order its first item comes
    QList<std::optional<int>> values; // per item
};

ListNumbers listNumbers(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)(ol|ul|li)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression startAttribute(
        QStringLiteral("\\bstart\\s*=\\s*[\"']?(-?\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression valueAttribute(
        QStringLiteral("\\bvalue\\s*=\\s*[\"']?(-?\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto number = [](const QRegularExpression& attribute, const QString& attributes) {
        const QRegularExpressionMatch m = attribute.match(attributes);
        return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    };
    ListNumbers numbers;
    struct Open {
        std::optional<int> start;
        bool counted = false;
    };
    QList<Open> open;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name != QLatin1String("li")) {
            if (closing && !open.isEmpty())
                open.removeLast();
            else if (!closing)
                open << Open{number(startAttribute, m.captured(3))};
        } else if (!closing) {
            if (!open.isEmpty() && !open.last().counted) {
                open.last().counted = true;
                numbers.starts << open.last().start;
            }
            numbers.values << number(valueAttribute, m.captured(3));
        }
    }
    return numbers;
}

QString alphabetic(int n, char16_t first)
{
    QString text;
    for (; n > 0; n = (n - 1) / 26)
        text.prepend(QChar(char16_t(first + (n - 1) % 26)));
    return text;
}

QString roman(int n, bool upper)
{
    static const std::pair<int, const char*> digits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto& [value, letters] : digits)
        for (; n >= value; n -= value)
            text += QLatin1String(letters);
    return upper ? text.toUpper() : text;
}

// The marker of an item numbered `n` in a list of `style`, as a reader saw it.
QString marker(QTextListFormat::Style style, int n)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return QString::number(n) + QLatin1Char('.');
    case QTextListFormat::ListLowerAlpha:
        return n > 0 ? alphabetic(n, u'a') + QLatin1Char('.') : QString::number(n) + u'.';
    case QTextListFormat::ListUpperAlpha:
        return n > 0 ? alphabetic(n, u'A') + QLatin1Char('.') : QString::number(n) + u'.';
    case QTextListFormat::ListLowerRoman:
        return n > 0 && n < 4000 ? roman(n, false) + u'.' : QString::number(n) + u'.';
    case QTextListFormat::ListUpperRoman:
        return n > 0 && n < 4000 ? roman(n, true) + u'.' : QString::number(n) + u'.';
    case QTextListFormat::ListCircle:
        return QStringLiteral("◦");
    case QTextListFormat::ListSquare:
        return QStringLiteral("▪");
    default:
        return QStringLiteral("•");
    }
}

// Numbered styles come after the bullets in Qt's enumeration.
bool ordered(QTextListFormat::Style style)
{
    return style <= QTextListFormat::ListDecimal;
}

// Numbers the items of every list as the source did, and gives each its marker: a nested
// numbered item carries its parents' numbers before its own ("2.a."), a nested bullet
// changes with the depth, since a book has no indentation to show it.
class ListMarkers {
public:
    // The items of the lists in `silent` number themselves: they get no marker, and nested
    // items no number of theirs.
    explicit ListMarkers(ListNumbers numbers, std::set<const QTextList*> silent = {})
        : m_numbers(std::move(numbers)), m_silent(std::move(silent))
    {
    }

    QString markerOf(const QTextBlock& block)
    {
        QTextList* list = block.textList();
        if (!list)
            return {};
        const QTextListFormat format = list->format();
        const int depth = std::max(1, format.indent());
        const auto [known, fresh] = m_next.try_emplace(list, 1);
        int& next = known->second;
        if (fresh)
            next = m_numbers.starts.value(qsizetype(m_next.size()) - 1).value_or(1);
        if (const std::optional<int> value = m_numbers.values.value(m_item++))
            next = *value;
        const int n = next++;
        const bool numbered = ordered(format.style());
        QString own = marker(format.style(), n);
        if (format.style() == QTextListFormat::ListDisc ||
            format.style() == QTextListFormat::ListStyleUndefined) {
            static const QString bullets[] = {QStringLiteral("•"), QStringLiteral("◦"),
                                              QStringLiteral("▪")};
            own = bullets[(depth - 1) % 3];
        }
        m_path.resize(depth);
        if (m_silent.contains(list)) {
            m_path[depth - 1].clear();
            return {};
        }
        m_path[depth - 1] = numbered ? own : QString();
        QString prefix;
        if (numbered)
            for (int d = 0; d + 1 < depth; ++d)
                prefix += m_path[d];
        return prefix + own + QLatin1Char(' ');
    }

private:
    ListNumbers m_numbers;
    std::set<const QTextList*> m_silent;
    std::map<QTextList*, int> m_next; // each list's next number, in the order first met
    qsizetype m_item = 0;
    QStringList m_path; // the ordered marker at each depth, for nested items
};

// The number or bullet that an item's own text begins with: "1.", "1.1.", "2)", "a.", "IV.",
// "•", "–"; empty when it begins with a word.
QString ownMarker(QStringView text)
{
    static const QRegularExpression marker(
        QStringLiteral(R"(^\s*(\d+(?:\.\d+)*[.)]|[A-Za-z][.)]|[IVXLCDMivxlcdm]+[.)]|)"
                       R"([•◦▪‣·∙○●■□–—*+\-])(?=\s|$))"));
    const QRegularExpressionMatch m = marker.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The lists whose items carry numbers or bullets of their own, as a page writes them where
// it hides the list's markers (a copy loses the style that hid them): an item whose own
// marker is not the one the list would give it shows that the list is numbered by its
// items, whichever item it is. Their items get no marker of the editor's.
std::set<const QTextList*> listsNumberedByTheirItems(const QTextDocument& document,
                                                     const ListNumbers& numbers)
{
    ListMarkers markers(numbers);
    std::set<const QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString marker = markers.markerOf(block).trimmed();
        const QString own = ownMarker(block.text());
        if (!marker.isEmpty() && !own.isEmpty() && own != marker)
            lists.insert(block.textList());
    }
    return lists;
}

void trimBlanks(PastedParagraph& paragraph)
{
    while (!paragraph.runs.isEmpty()) {
        QString& text = paragraph.runs.last().text;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (!text.isEmpty())
            break;
        paragraph.runs.removeLast();
    }
    while (!paragraph.runs.isEmpty()) {
        QString& text = paragraph.runs.first().text;
        qsizetype blanks = 0;
        while (blanks < text.size() && text[blanks] == QLatin1Char(' '))
            ++blanks;
        text.remove(0, blanks);
        if (!text.isEmpty())
            break;
        paragraph.runs.removeFirst();
    }
}

} // namespace

PastedText pastedFromHtml(const QString& html)
{
    // Qt reads only what stands between the fragment markers and then loses the first
    // paragraph's alignment; the markers enclose all the text anyway.
    QString whole = html;
    whole.remove(QLatin1String("<!--StartFragment-->")).remove(QLatin1String("<!--EndFragment-->"));
    whole = withoutSourceFormatting(withImageTexts(withDetailsAsShown(whole)));
    InertDocument document;
    // Links take no colour of their own: a page's links are not the book's blue.
    document.setDefaultStyleSheet(QStringLiteral("a { color: %1; }").arg(qtLinkColour.name()));
    document.setHtml(whole);
    const ListNumbers numbers = listNumbers(whole);
    ListMarkers markers(numbers, listsNumberedByTheirItems(document, numbers));
    PastedText pasted;
    // Blocks come in document order, those of table cells and list items included.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextFrame* frame = frameOf(block);
        // A table always stands between two paragraphs of its own; they hold nothing.
        const auto inOtherFrame = [frame](const QTextBlock& b) {
            return b.isValid() && frameOf(b) != frame;
        };
        if (block.length() <= 1 && (inOtherFrame(block.previous()) || inOtherFrame(block.next())))
            continue;
        PastedParagraph paragraph;
        // A cell's alignment lays out the table, not a paragraph of the book.
        if (frame == document.rootFrame())
            paragraph.alignment = bookAlignment(block.blockFormat());
        // A list item begins with the marker the reader saw, in the item's face and colour,
        // unless its text begins with that marker already (a copy that lost the page's
        // "list-style: none" would show it twice) or the list numbers its items itself.
        const QString itemMarker = markers.markerOf(block);
        if (!itemMarker.isEmpty() && !block.text().trimmed().startsWith(itemMarker.trimmed())) {
            const QTextCharFormat first =
                block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
            paragraph.runs << PastedRun{itemMarker, bookFace(first), bookColour(first)};
        }
        const bool preformatted = block.blockFormat().nonBreakableLines();
        const qsizetype pastedBefore = pasted.size();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QStringList pieces = book::bookParagraphs(fragment.text());
            const auto face = bookFace(fragment.charFormat());
            const auto colour = bookColour(fragment.charFormat());
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0) {
                    pasted << paragraph;
                    paragraph.runs.clear();
                }
                if (!pieces[i].isEmpty())
                    paragraph.runs << PastedRun{pieces[i], face, colour};
            }
        }
        pasted << paragraph;
        // A line break that ends a block ends its last line and starts none.
        if (block.text().endsWith(QChar::LineSeparator) && pasted.size() - pastedBefore > 1 &&
            pasted.last().runs.isEmpty())
            pasted.removeLast();
        // Blanks at a paragraph's ends come from the source's layout; a reader never saw
        // them (except in preformatted text, whose blanks are kept apart until now).
        for (qsizetype i = pastedBefore; i < pasted.size(); ++i) {
            if (!preformatted)
                trimBlanks(pasted[i]);
            for (PastedRun& run : pasted[i].runs)
                run.text.replace(keptBlank, QLatin1String(" "));
        }
    }
    return pasted;
}
