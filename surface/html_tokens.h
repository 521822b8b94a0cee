#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// HTML read as a browser reads its tags, for the passes that prepare a page before Qt reads
// it: each finds the elements it rewrites among the same tags, so none of them is misled
// by markup a reader never sees.
namespace html {

// A tag of an HTML text.
struct Tag {
    qsizetype from = 0;       // where its '<' stands
    qsizetype to = 0;         // just after its '>'
    QString name;             // in lower case
    bool closing = false;     // an end tag: </name>
    bool selfClosing = false; // written <name ... />
    QStringView attributes;   // what stands between the name and the '>', in the text read

    [[nodiscard]] bool opens(QStringView element) const { return !closing && name == element; }
    [[nodiscard]] bool closes(QStringView element) const { return closing && name == element; }
};

// The tags of `html` in their order. What a browser reads as no markup is passed over:
// comments, declarations, and the content of script, style and template elements (their
// own tags are given), so that a list written in a comment counts for nothing. A '>' inside
// a quoted attribute value does not end its tag; a '<' that begins no tag is text.
[[nodiscard]] QList<Tag> tagsOf(QStringView html);

// The value of the attribute `name` among a tag's `attributes`, entities as they stand: an
// empty one for an attribute written without a value, none when it is not there.
[[nodiscard]] std::optional<QString> attribute(QStringView attributes, QStringView name);

// The whole number a value begins with ("5", " -2", "3px"), if it begins with one.
[[nodiscard]] std::optional<int> leadingNumber(QStringView value);

// Whether the element `name` has no content and no end tag: br, img, input and the like.
[[nodiscard]] bool isVoid(QStringView name);

// The index in `tags` of the end tag of the element that tags[start] opens, nested elements
// of its name counted; -1 when it is never closed.
[[nodiscard]] qsizetype endTagOf(const QList<Tag>& tags, qsizetype start);

// `html` without its tags: the text a reader sees, entities as they stand.
[[nodiscard]] QString textOf(QStringView html);

} // namespace html
