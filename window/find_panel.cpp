/*
 * Searches the book for a text and replaces it, from a dialog that stays open beside the editor.
 * Each action reads the fields, the check boxes and the editor's current selection afresh, so the
 * selection is the only record of where the search stands. The finder supplies positions, findNext
 * turns them into a selection, and replaceOne relies on that selection to know what to replace.
 * Both replacing actions go through replace, which hands the ranges to the book's gate and shows
 * its refusal. Closing the dialog by any route gives the keyboard back to the book.
 */
#include "window/find_panel.h"

#include "window/accessible_commands.h"
#include "window/book_text_edit.h"
#include "window/refusals.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

namespace bookwindow {

namespace {

QString notFound(const QString& text)
{
    return QStringLiteral("„%1“ wurde nicht gefunden.").arg(text);
}

} // namespace

FindPanel::FindPanel(BookTextEdit* book, QWidget* window) : QDialog(window), m_book(book)
{
    setObjectName(QStringLiteral("FindPanel"));
    // Not modal, so the book can be edited and its selection moved between two searches.
    setModal(false);
    SearchText = new QLineEdit(this);
    SearchText->setObjectName(QStringLiteral("SearchText"));
    SearchText->setAccessibleName(QStringLiteral("Suchen nach"));
    ReplaceText = new QLineEdit(this);
    ReplaceText->setObjectName(QStringLiteral("ReplaceText"));
    ReplaceText->setAccessibleName(QStringLiteral("Ersetzen durch"));
    MatchCase = new QCheckBox(QStringLiteral("Groß-/&Kleinschreibung beachten"), this);
    MatchCase->setObjectName(QStringLiteral("MatchCase"));
    WholeWords = new QCheckBox(QStringLiteral("Nur &ganze Wörter"), this);
    WholeWords->setObjectName(QStringLiteral("WholeWords"));
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setWordWrap(true);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Suchen nach:"), SearchText);
    // Built by hand rather than by addRow, because showReplacing has to hide the label together
    // with its field. The buddy makes the label's access key reach the field.
    m_replaceLabel = new QLabel(QStringLiteral("Ersetzen &durch:"), this);
    m_replaceLabel->setBuddy(ReplaceText);
    fields->addRow(m_replaceLabel, ReplaceText);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    const auto button = [buttons](const QString& caption, const char* name) {
        QPushButton* b = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    FindButton = button(QStringLiteral("&Weitersuchen"), "FindButton");
    ReplaceButton = button(QStringLiteral("&Ersetzen"), "ReplaceButton");
    ReplaceAllButton = button(QStringLiteral("&Alle ersetzen"), "ReplaceAllButton");
    CloseButton = buttons->addButton(QStringLiteral("Schl&ießen"), QDialogButtonBox::RejectRole);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Return finds the next, in either field.
    FindButton->setDefault(true);
    // Push buttons in a dialog are auto-default unless told otherwise, and one that had the focus
    // would take Return away from FindButton.
    for (QPushButton* b : {ReplaceButton, ReplaceAllButton, CloseButton})
        b->setAutoDefault(false);
    // The lambda drops the checked flag that clicked carries, which would otherwise arrive as
    // findNext's backward.
    connect(FindButton, &QPushButton::clicked, this, [this] { findNext(); });
    connect(ReplaceButton, &QPushButton::clicked, this, &FindPanel::replaceOne);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &FindPanel::replaceAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // F3 and Shift+F3 work here as in the window.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { findNext(); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { findNext(true); });

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(MatchCase);
    left->addWidget(WholeWords);
    left->addWidget(Message);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons);
}

void FindPanel::showReplacing(bool replacing)
{
    setWindowTitle(replacing ? QStringLiteral("Suchen und Ersetzen") : QStringLiteral("Suchen"));
    for (QWidget* part : std::initializer_list<QWidget*>{ReplaceText, m_replaceLabel, ReplaceButton,
                                                         ReplaceAllButton})
        part->setVisible(replacing);
    adjustSize();
}

// With nothing selected, or a selection across paragraphs, the previous search text stays. It ends
// up selected either way, so typing replaces it and Return searches for it again.
void FindPanel::open(bool replacing)
{
    const QString selected = m_book->textCursor().selectedText();
    // A selection across paragraphs is no text to search for.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        SearchText->setText(selected);
    showReplacing(replacing);
    Message->clear();
    show();
    raise();
    activateWindow();
    SearchText->setFocus();
    SearchText->selectAll();
}

finder::Options FindPanel::options() const
{
    // The order is that of the fields of finder::Options: case first, whole words second.
    return {MatchCase->isChecked(), WholeWords->isChecked()};
}

void FindPanel::say(const QString& text)
{
    Message->setText(text);
    announce(Message, text);
}

// Starts from the edge of the selection that lies in the direction of the search, so the match
// just found is not found again. With 4 to 6 selected, a forward search starts at 6 and a backward
// one at 4.
void FindPanel::findNext(bool backward)
{
    const QString text = SearchText->text();
    if (text.isEmpty()) {
        // Keeps the replacing fields if they are showing. In a closed panel nothing is visible, so
        // it opens for searching alone.
        open(ReplaceText->isVisible());
        return;
    }
    const QTextCursor caret = m_book->textCursor();
    const std::optional<finder::Match> match =
        finder::find(*m_book->document(), text,
                     backward ? caret.selectionStart() : caret.selectionEnd(), options(), backward);
    if (!match) {
        say(notFound(text));
        return;
    }
    QTextCursor found(m_book->document());
    // The caret goes to the end of the match that the search was heading for: backward over 4 to
    // 6, the anchor is 6 and the caret 4. The selected range is the same in both directions.
    found.setPosition(backward ? match->to : match->from);
    found.setPosition(backward ? match->from : match->to, QTextCursor::KeepAnchor);
    m_book->setTextCursor(found);
    m_book->ensureCursorVisible();
    if (!match->wrapped)
        say({});
    else if (backward)
        say(QStringLiteral("Am Anfang des Buches angekommen; vom Ende an weitergesucht."));
    else
        say(QStringLiteral("Am Ende des Buches angekommen; vom Anfang an weitergesucht."));
}

// Replaces the selection only if it is a match under the present options, then moves on. With no
// match selected, the first press merely finds one and the next press replaces it.
void FindPanel::replaceOne()
{
    const QTextCursor caret = m_book->textCursor();
    if (finder::isMatch(*m_book->document(), SearchText->text(), caret.selectionStart(),
                        caret.selectionEnd(), options())) {
        // After a refusal the search must not go on: findNext sets the message itself and would
        // wipe out the reason.
        if (!replace({{caret.selectionStart(), caret.selectionEnd()}}))
            return;
    }
    findNext();
}

void FindPanel::replaceAll()
{
    const QString text = SearchText->text();
    const QList<finder::Match> matches = finder::findAll(*m_book->document(), text, options());
    if (text.isEmpty() || matches.isEmpty()) {
        say(notFound(text));
        return;
    }
    // The ranges are positions in the text before any replacement, so they are gathered first and
    // handed over in a single call, with one verdict for the whole list.
    QList<std::pair<int, int>> ranges;
    ranges.reserve(matches.size());
    for (const finder::Match& match : matches)
        ranges.append({match.from, match.to});
    // The L in %L1 groups digits by the default locale, so 1234 reads 1.234 in German.
    if (replace(ranges))
        say(matches.size() == 1 ? QStringLiteral("1 Stelle ersetzt")
                                : QStringLiteral("%L1 Stellen ersetzt").arg(matches.size()));
}

// Returns whether the gate accepted the text. On success it leaves the message alone, since each
// caller then sets its own.
bool FindPanel::replace(const QList<std::pair<int, int>>& ranges)
{
    // A refusal is said here, where the player is looking, rather than in a box.
    const TextGate::Verdict verdict = m_book->gate().replaceAll(ranges, ReplaceText->text());
    if (!fits(verdict))
        say(refusalText(verdict, Attempt::Replacement));
    return fits(verdict);
}

void FindPanel::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // QDialog does not press the default button for Shift+Return, so the backward search is
    // started here. Other keys, Escape among them, go on to QDialog.
    if (enter && event->modifiers() == Qt::ShiftModifier) {
        findNext(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

// The Close button, Escape and the title bar all end here through reject, so this one override
// covers them. The base call comes first, hiding the panel before the book's window is activated.
void FindPanel::done(int result)
{
    QDialog::done(result);
    // The book takes the keys again, the text found still selected.
    if (QWidget* window = m_book->window()) {
        window->activateWindow();
        m_book->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace bookwindow
