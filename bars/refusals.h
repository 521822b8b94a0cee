#pragma once

#include "editor/attempt.h"
#include "files/book_file.h"
#include "surface/book_length.h"
#include "userfiles/whole_file.h"

#include <QString>

class QWidget;

namespace bookwindow {

class Notice;

// A number as the editor writes it for the player: grouped the German way ("16.384"),
// whatever the system's language.
[[nodiscard]] QString groupedNumber(qint64 number);

// The German message that says which limit a refused change meets and what was not done.
[[nodiscard]] QString refusalText(BookLength::Verdict verdict, Attempt attempt);

// Why the book in the file at `path` was not opened: the file's fault, as `opened` says, or
// the limit a book that does not fit meets (`verdict`).
[[nodiscard]] QString openRefusalText(const QString& path, const files::OpenedBook& opened);
[[nodiscard]] QString openRefusalText(const QString& path, BookLength::Verdict verdict);
// "Speichern unter" chose the file at `path`, which the book in `holder` holds: nothing was
// written.
[[nodiscard]] QString heldElsewhereText(const QString& path, const QWidget& holder);
// A book of the list of books opened last whose file is gone, taken off the list.
[[nodiscard]] QString goneFromListText(const QString& path);

// Why a file was not written, as it is: a full disk, a missing right, another program's lock,
// or else the system's own words.
[[nodiscard]] QString writeCauseText(const userfiles::WriteFault& fault);
// The book could not be saved as the file at `path`, as `saved` says why.
[[nodiscard]] QString saveFailureText(const QString& path, const files::SavedBook& saved);
// The player's word list could not be written; the word counts for this run all the same.
[[nodiscard]] QString ownWordsFailureText(const userfiles::WriteFault& fault);
// A choice could not be kept in the settings; it holds until the editor ends.
[[nodiscard]] QString settingsFailureText(const userfiles::WriteFault& fault);
// The list of books opened last could not be written; it is as it was.
[[nodiscard]] QString recentListFailureText(const userfiles::WriteFault& fault);
// The draft that keeps the book against a crash could not be written.
[[nodiscard]] QString draftFailureText(const userfiles::WriteFault& fault);
// A Fassung of the book could not be kept; the book itself is as the player left it.
[[nodiscard]] QString fassungMissingText(const userfiles::WriteFault& fault);
// A draft of an earlier session could not be read; it was set aside at `setAside`.
[[nodiscard]] QString unreadableDraftText(const QString& setAside);

// Tells a refusal that must be read before going on (a paste, a drop, a command): a
// warning over `over`'s window. A key's refusal is told without taking the keyboard.
void showRefusal(QWidget* over, const QString& text);

// Tells a refusal where the player is: for a key in `notice` with a beep, so that the next
// keys do not go into a box; for anything else as showRefusal does, over its window.
void tellRefusal(Notice* notice, const QString& text, bool byKey);

} // namespace bookwindow
