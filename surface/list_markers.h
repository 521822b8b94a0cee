#pragma once

#include "surface/html_source.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextListFormat>

#include <map>
#include <set>

class QTextBlock;
class QTextDocument;
class QTextList;

// The number or bullet that begins each list item of a pasted page, as a reader saw it:
// a book has no lists, so an item's marker becomes text of its paragraph.
namespace html {

// The marker of an item numbered `n` in a list of `style`: "3.", "c.", "iii.", "•".
[[nodiscard]] QString marker(QTextListFormat::Style style, int n);

// Whether a list of `style` numbers its items.
[[nodiscard]] bool ordered(QTextListFormat::Style style);

// The number or bullet that an item's own text begins with: "1.", "1.1.", "2)", "a.", "IV.",
// "•", "–"; empty when it begins with a word.
[[nodiscard]] QString ownMarker(QStringView text);

// Numbers the items of every list as the source did, and gives each its marker: a nested
// numbered item carries its parents' numbers before its own ("2.a."), a nested bullet
// changes with the depth, since a book has no indentation to show it.
class ListMarkers {
public:
    // The items of the lists in `silent` number themselves: they get no marker, and nested
    // items no number of theirs.
    explicit ListMarkers(ListNumbers numbers, std::set<const QTextList*> silent = {});

    // The marker of the paragraph `block`, followed by a blank; empty for a paragraph of no
    // list. Asked of every paragraph of the document in order.
    [[nodiscard]] QString markerOf(const QTextBlock& block);

private:
    ListNumbers m_numbers;
    std::set<const QTextList*> m_silent;
    std::map<QTextList*, int> m_next; // each list's next number, in the order first met
    qsizetype m_item = 0;
    QStringList m_path; // the ordered marker at each depth, for nested items
};

// The lists whose items carry numbers or bullets of their own, as a page writes them where
// it hides the list's markers (a copy loses the style that hid them): an item whose own
// marker is not the one the list would give it shows that the list is numbered by its
// items, whichever item it is. Their items get no marker of the editor's.
[[nodiscard]] std::set<const QTextList*> listsNumberedByTheirItems(const QTextDocument& document,
                                                                   const ListNumbers& numbers);

} // namespace html
