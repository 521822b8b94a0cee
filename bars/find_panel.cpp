/*
 * Searches the book for the text in SearchText and replaces matches singly or all together. The
 * book's own selection is the only record of where a search stands: findNext() starts at its edge
 * and selects the match it finds, and replaceOne() replaces that selection only if it is a match,
 * then searches on. Both ways of replacing pass through replace(), which asks the book's gate and
 * reports a refusal. Messages go to say(), which shows them in the bar or, while the bar is
 * hidden, emits them as a signal.
 */
#include "bars/find_panel.h"

#include "bars/accessible_commands.h"
#include "bars/refusals.h"
#include "editor/book_text_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>

namespace bookwindow {

namespace {

QString notFound(const QString& text)
{
    return QStringLiteral("„%1“ wurde nicht gefunden.").arg(text);
}

} // namespace

FindPanel::FindPanel(BookTextEdit* book, QWidget* parent) : QFrame(parent), m_book(book)
{
    setObjectName(QStringLiteral("FindPanel"));
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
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
    // Auto-default is switched off so that Return is left to keyPressEvent(), should the bar stand
    // in a dialog.
    const auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    FindButton = button(QStringLiteral("&Weitersuchen"), "FindButton");
    ReplaceButton = button(QStringLiteral("&Ersetzen"), "ReplaceButton");
    ReplaceAllButton = button(QStringLiteral("&Alle ersetzen"), "ReplaceAllButton");
    CloseButton = button(QStringLiteral("Schl&ießen"), "CloseButton");
    // Wrapped in a lambda because clicked() carries a bool, which a direct connection would pass
    // on as `backward`.
    connect(FindButton, &QPushButton::clicked, this, [this] { findNext(); });
    connect(ReplaceButton, &QPushButton::clicked, this, &FindPanel::replaceOne);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &FindPanel::replaceAll);
    connect(CloseButton, &QPushButton::clicked, this, &FindPanel::close);

    // The access letters are the bar's own: the menus' (D, F, x, H) stay the menus'.
    auto* searchLabel = new QLabel(QStringLiteral("&Suchen nach:"), this);
    searchLabel->setBuddy(SearchText);
    m_replaceLabel = new QLabel(QStringLiteral("Ersetzen d&urch:"), this);
    m_replaceLabel->setBuddy(ReplaceText);
    auto* layout = new QGridLayout(this);
    layout->addWidget(searchLabel, 0, 0);
    layout->addWidget(SearchText, 0, 1);
    layout->addWidget(FindButton, 0, 2);
    layout->addWidget(MatchCase, 0, 3);
    layout->addWidget(WholeWords, 0, 4);
    layout->addWidget(CloseButton, 0, 5, Qt::AlignRight);
    layout->addWidget(m_replaceLabel, 1, 0);
    layout->addWidget(ReplaceText, 1, 1);
    layout->addWidget(ReplaceButton, 1, 2);
    layout->addWidget(ReplaceAllButton, 1, 3, 1, 2, Qt::AlignLeft);
    // Said across the bar's width, on as many lines as it takes.
    layout->addWidget(Message, 2, 0, 1, 6);
    // The fields take the room the bar has; a search text of a few words fits at the least.
    layout->setColumnStretch(1, 1);
    // Sixteen average characters of the field's own font, so the least width grows with the font.
    for (QLineEdit* field : {SearchText, ReplaceText})
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 16);
    // Hidden explicitly, so that showing the parent does not bring the bar up; open() does.
    hide();
}

void FindPanel::showReplacing(bool replacing)
{
    for (QWidget* part : std::initializer_list<QWidget*>{ReplaceText, m_replaceLabel, ReplaceButton,
                                                         ReplaceAllButton})
        part->setVisible(replacing);
}

void FindPanel::open(bool replacing)
{
    // selectedText() puts U+2029 between paragraphs, which is what the test below looks for. With
    // no usable selection the previous search text stays.
    const QString selected = m_book->textCursor().selectedText();
    // A selection across paragraphs is no text to search for.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        SearchText->setText(selected);
    showReplacing(replacing);
    Message->clear();
    show();
    SearchText->setFocus();
    // Typing at once replaces the old search text.
    SearchText->selectAll();
    // The bar takes its height from the page: the caret stays in sight.
    m_book->ensureCursorVisible();
}

void FindPanel::close()
{
    hide();
    // The caret keeps its selection, so work goes on at the match last found.
    m_book->setFocus(Qt::OtherFocusReason);
}

finder::Options FindPanel::options() const
{
    return {MatchCase->isChecked(), WholeWords->isChecked()};
}

void FindPanel::say(const QString& text)
{
    Message->setText(text);
    // isHidden() is true only if the bar itself was hidden, not merely because its window is not
    // on screen. An empty text, which just clears the last message, is not sent on.
    if (isHidden()) {
        if (!text.isEmpty())
            emit said(text);
        return;
    }
    announce(Message, text);
}

void FindPanel::findNext(bool backward)
{
    const QString text = SearchText->text();
    if (text.isEmpty()) {
        // Keeps the replace row if it is in view; a hidden bar opens for finding only.
        open(ReplaceText->isVisible());
        return;
    }
    const QTextCursor caret = m_book->textCursor();
    // Starts beyond the current selection so that the same match is not found again: with 10 to 14
    // selected, a forward search begins at 14 and a backward one at 10.
    const std::optional<finder::Match> match =
        finder::find(*m_book->document(), text,
                     backward ? caret.selectionStart() : caret.selectionEnd(), options(), backward);
    if (!match) {
        say(notFound(text));
        return;
    }
    QTextCursor found(m_book->document());
    // The anchor goes to the far edge and the caret to the edge in the direction of the search.
    // The selected range is the same either way.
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

void FindPanel::replaceOne()
{
    const QTextCursor caret = m_book->textCursor();
    // When the selection is no match, the first press only finds one; the next press replaces it
    // and selects the one after.
    if (finder::isMatch(*m_book->document(), SearchText->text(), caret.selectionStart(),
                        caret.selectionEnd(), options())) {
        // Stops here on a refusal, because findNext() would overwrite its message.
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
    // All positions are taken from the unchanged text and handed over in a single call. Replacing
    // one by one with a text of another length would shift the later ranges.
    QList<std::pair<int, int>> ranges;
    ranges.reserve(matches.size());
    for (const finder::Match& match : matches)
        ranges.append({match.from, match.to});
    // If refused, replace() has already said why, and no count is shown.
    if (replace(ranges))
        say(matches.size() == 1 ? QStringLiteral("1 Stelle ersetzt")
                                : QStringLiteral("%L1 Stellen ersetzt").arg(matches.size()));
}

bool FindPanel::replace(const QList<std::pair<int, int>>& ranges)
{
    // A refusal is said here, where the player is looking, rather than in a box.
    const TextGate::Verdict verdict = m_book->gate().replaceAll(ranges, ReplaceText->text());
    if (!fits(verdict))
        say(refusalText(verdict, Attempt::Replacement));
    // Tells the callers whether the text was changed; both go on only if it was.
    return fits(verdict);
}

void FindPanel::keyPressEvent(QKeyEvent* event)
{
    // Return in either field finds the next, Shift+Return the one before; with nothing to
    // search for, nothing happens. Escape closes the bar.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The Enter key of the number pad carries KeypadModifier, so that is allowed beside Shift.
    // Return with Ctrl or Alt is not taken and goes to the base class.
    if (enter && (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        if (!SearchText->text().isEmpty())
            findNext(event->modifiers() & Qt::ShiftModifier);
        // Accepted even when there is nothing to search for, so the key does not travel on to the
        // parent.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace bookwindow
