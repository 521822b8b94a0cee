#pragma once

#include <QString>
#include <QStringList>

// Markup as the tests expect it, written out independently of the code that makes it.
namespace expected {

inline const QString imageTag = QStringLiteral(R"(<IMG SRC="test.tga" WIDTH="128" HEIGHT="128">)");

inline QString line(const char* align, const char* colour, const char* face, const QString& text)
{
    return QStringLiteral(R"(<DIV ALIGN="%1"><FONT COLOR="%2" FACE="%3">%4</FONT></DIV><BR>)")
        .arg(QLatin1String(align), QLatin1String(colour), QLatin1String(face), text);
}

// A paragraph as typed into a new editor: left, colour never set, the editor's face.
inline QString plain(const QString& text)
{
    return line("LEFT", "000000", "Magic Cards", text);
}

inline QString withCrLf(const QStringList& lines)
{
    QString all;
    for (const QString& l : lines)
        all += l + QLatin1String("\r\n");
    return all;
}

} // namespace expected
