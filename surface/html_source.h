#pragma once

#include <QList>
#include <QString>

#include <optional>

// The passes over a page's HTML before Qt reads it, each finding its elements among the tags
// html::tagsOf gives. Qt reads some things other than a browser shows them; these passes
// rewrite them as a reader saw them, and keep what Qt's document cannot hold.
namespace html {

// Stands for a blank in preformatted text while the text is read: what Qt and the trimming
// after it do to blanks must not touch the indentation a reader sees there. A private-use
// character from the last plane, which no page writes.
inline const QString keptBlank = QString::fromUcs4(U"\U0010FFFD", 1);

// The page as a reader saw it, ready for Qt: the elements whose content is never shown
// (templates) left out; details as shown (the summary of each, and the body of those open);
// each image as its alt text, else its title; white space that only lays out the source
// dropped; a line break of any style a plain one; in preformatted text, every blank kept as
// `keptBlank` and what stood at its start before its first line of text (buttons, pictures,
// empty blocks) dropped, blocks of text moved before it.
[[nodiscard]] QString asReaderSaw(const QString& page);

// The numbers that Qt's lists cannot hold: each list's "start" and each item's "value", in
// the order of the lists' first items and of the items.
struct ListNumbers {
    QList<std::optional<int>> starts; // per list, in the order its first item comes
    QList<std::optional<int>> values; // per item
};
[[nodiscard]] ListNumbers listNumbers(const QString& page);

} // namespace html
