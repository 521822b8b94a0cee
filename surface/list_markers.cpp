/*
 * Works out the text that stands for each list item's number or bullet. markerOf advances counters
 * at every item: one per list, one over all items, and a path of markers by depth, so it must see
 * each paragraph once and in order. listsNumberedByTheirItems makes a trial walk with a
 * ListMarkers of its own and compares each marker with what ownMarker finds in the item's text.
 * The lists it returns can be given as `silent` to the ListMarkers that does the real walk.
 */
#include "surface/list_markers.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace html {

namespace {

QString alphabetic(int n, char16_t first)
{
    QString text;
    // There is no digit for zero, hence the n - 1: 26 is "z", and 28 gives 'b', then 'a' before
    // it, "ab".
    for (; n > 0; n = (n - 1) / 26)
        text.prepend(QChar(char16_t(first + (n - 1) % 26)));
    return text;
}

QString roman(int n, bool upper)
{
    // Taken greedily from the largest, so the pairs such as "iv" must stand before the smaller
    // values: 14 gives "x", then "iv".
    static const std::pair<int, const char*> digits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto& [value, letters] : digits)
        for (; n >= value; n -= value)
            text += QLatin1String(letters);
    return upper ? text.toUpper() : text;
}

} // namespace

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
        // Numbers that letters cannot write, zero and below or 4000 and above, are shown in
        // decimal.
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

bool ordered(QTextListFormat::Style style)
{
    // Numbered styles come after the bullets in Qt's enumeration.
    return style <= QTextListFormat::ListDecimal;
}

QString ownMarker(QStringView text)
{
    // The blank or end required after the marker keeps "3.5 litres" from counting as numbered.
    static const QRegularExpression marker(
        QStringLiteral(R"(^\s*(\d+(?:\.\d+)*[.)]|[A-Za-z][.)]|[IVXLCDMivxlcdm]+[.)]|)"
                       R"([•◦▪‣·∙○●■□–—*+\-])(?=\s|$))"));
    const QRegularExpressionMatch m = marker.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::set<const QTextList*> listsNumberedByTheirItems(const QTextDocument& document,
                                                     const ListNumbers& numbers)
{
    ListMarkers markers(numbers);
    std::set<const QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString marker = markers.markerOf(block).trimmed();
        const QString own = ownMarker(block.text());
        // An item reading "5. Salt" where the list would give "1." marks its list; one that agrees
        // with the list proves nothing.
        if (!marker.isEmpty() && !own.isEmpty() && own != marker)
            lists.insert(block.textList());
    }
    return lists;
}

ListMarkers::ListMarkers(ListNumbers numbers, std::set<const QTextList*> silent)
    : m_numbers(std::move(numbers)), m_silent(std::move(silent))
{
}

QString ListMarkers::markerOf(const QTextBlock& block)
{
    QTextList* list = block.textList();
    if (!list)
        return {};
    const QTextListFormat format = list->format();
    const int depth = std::max(1, format.indent());
    const auto [known, fresh] = m_next.try_emplace(list, 1);
    int& next = known->second;
    // The new list is already in m_next, so size - 1 is its place in the order first met. Past the
    // end of `starts`, value gives none and the count begins at 1.
    if (fresh)
        next = m_numbers.starts.value(qsizetype(m_next.size()) - 1).value_or(1);
    // m_item moves on for every item, silent lists included, or later items would take the wrong
    // value. A value of 7 numbers this item 7 and the next 8.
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
    // Drops the markers of deeper items met before and pads skipped depths with empty ones.
    m_path.resize(depth);
    if (m_silent.contains(list)) {
        m_path[depth - 1].clear();
        return {};
    }
    m_path[depth - 1] = numbered ? own : QString();
    QString prefix;
    // With "2." at depth 1, an item "a." at depth 2 becomes "2.a."; parents that are bullets or
    // silent add nothing.
    if (numbered)
        for (int d = 0; d + 1 < depth; ++d)
            prefix += m_path[d];
    return prefix + own + QLatin1Char(' ');
}

} // namespace html
