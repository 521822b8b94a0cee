/*
 * Looks up synonyms for a word and puts the chosen one into the book in its place, in a dialog
 * that stays open beside the text. openFor starts each round: it fixes the word to be replaced,
 * lets a cursor follow it through later edits, fills the list and places the dialog clear of the
 * word. lookUp can then be run again for other words without changing which word in the book is
 * meant. replaceWord joins the two, the chosen row and the followed place, and leaves the change
 * itself to the view.
 */
#include "bars/thesaurus_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

namespace bookwindow {

namespace {

// The word a row of the list stands for; none on a meaning's heading.
constexpr int wordRole = Qt::UserRole;

} // namespace

ThesaurusDialog::ThesaurusDialog(ThesaurusView* view, QTextEdit* editor, QWidget* window)
    : QDialog(window), m_view(view), m_editor(editor)
{
    setObjectName(QStringLiteral("ThesaurusDialog"));
    setWindowTitle(QStringLiteral("Thesaurus"));
    // The book can be edited while the dialog is open, which is why the word's place has to be
    // followed.
    setModal(false);
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("&Wort:"), this);
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("ThesaurusWord"));
    label->setBuddy(m_word);
    auto* find = new QPushButton(QStringLiteral("&Nachschlagen"), this);
    // Without this the button would become the dialog's default when it has the focus; the same
    // goes for the close button below, while "Ersetzen" keeps that role.
    find->setAutoDefault(false);
    m_meanings = new QTreeWidget(this);
    m_meanings->setObjectName(QStringLiteral("ThesaurusMeanings"));
    m_meanings->setHeaderHidden(true);
    // Headings and words are all top-level rows, told apart by their data and an indent, so there
    // is nothing to unfold.
    m_meanings->setRootIsDecorated(false);
    m_meanings->setAccessibleName(QStringLiteral("Bedeutungen"));
    m_said = new QLabel(this);
    m_said->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    m_replace = buttons->addButton(QStringLiteral("&Ersetzen"), QDialogButtonBox::AcceptRole);
    QPushButton* close =
        buttons->addButton(QStringLiteral("S&chließen"), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_word, 0, 1);
    layout->addWidget(find, 0, 2);
    layout->addWidget(m_meanings, 1, 0, 1, 3);
    layout->addWidget(m_said, 2, 0, 1, 3);
    layout->addWidget(buttons, 3, 0, 1, 3);
    resize(360, 320);

    connect(find, &QPushButton::clicked, this, [this] { lookUp(m_word->text()); });
    m_word->installEventFilter(this);
    // A double click goes on to the synonyms of that word and replaces nothing; on a heading,
    // which holds no word, it does nothing. The word is copied out first, because lookUp clears
    // the list and deletes the row.
    connect(m_meanings, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (const QString word = item->data(0, wordRole).toString(); !word.isEmpty())
            lookUp(word);
    });
    // Replacing needs both a word in the book and a row with a synonym. lookUp relies on this
    // connection to switch the button on again when it selects a row.
    connect(m_meanings, &QTreeWidget::currentItemChanged, this,
            [this] { m_replace->setEnabled(m_target.has_value() && chosen()); });
    connect(m_replace, &QPushButton::clicked, this, &ThesaurusDialog::replaceWord);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

// Without a position the word at the caret is taken. Where there is no word, the field is empty
// and the dialog still opens, for looking up only.
void ThesaurusDialog::openFor(std::optional<int> position)
{
    m_target = position ? m_view->wordAt(*position) : m_view->wordAtCaret();
    m_word->setText(m_target ? m_target->written : QString());
    lookUp(m_word->text());
    // Lets go of the word followed since an earlier opening, also when there is no new one.
    m_follow = QTextCursor();
    if (m_target) {
        // A cursor of its own, so the player's caret and selection do not move. The document
        // shifts it with each edit: for a word at 10 to 14, three characters typed before it make
        // it 13 to 17.
        m_follow = QTextCursor(m_editor->document());
        m_follow.setPosition(m_target->from);
        m_follow.setPosition(m_target->to, QTextCursor::KeepAnchor);
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(m_target->from);
        // The caret's rectangles at the word's start and end, united, cover the word, and both
        // lines if it is broken across two. They are in viewport coordinates, hence the mapping to
        // the screen below.
        QRect word = m_editor->cursorRect(cursor);
        cursor.setPosition(m_target->to);
        word = word.united(m_editor->cursorRect(cursor));
        placeClearOf(QRect(m_editor->viewport()->mapToGlobal(word.topLeft()), word.size()));
    }
    // The dialog may be open already, behind its window, so it is also raised and activated. The
    // focus then goes to the list if it has rows, else to the word field for typing another word.
    show();
    raise();
    activateWindow();
    (m_meanings->topLevelItemCount() > 0 ? static_cast<QWidget*>(m_meanings) : m_word)->setFocus();
}

bool ThesaurusDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Return in the word field looks the word up, and only that: passed on, it would press
    // the dialog's default button and replace the book's word with the one chosen before.
    if (watched == m_word && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lookUp(m_word->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Clears list, message and button first, so each early return leaves an empty list and nothing to
// replace with. The word in the book, `m_target`, is not touched.
void ThesaurusDialog::lookUp(const QString& asked)
{
    const QString word = asked.trimmed();
    m_meanings->clear();
    m_said->clear();
    m_replace->setEnabled(false);
    if (const QString why = m_view->unavailable(); !why.isEmpty()) {
        m_said->setText(why);
        return;
    }
    if (word.isEmpty()) {
        m_said->setText(QStringLiteral("An der Schreibmarke steht kein Wort."));
        return;
    }
    // Shows the trimmed word, and after a double click the word that was clicked.
    m_word->setText(word);
    const thesaurus::Found found = m_view->lookUp(word);
    if (found.meanings.isEmpty()) {
        m_said->setText(QStringLiteral("Keine Synonyme gefunden"));
        return;
    }
    // The entry found may differ from what was asked; if "Häuser" led to the entry "Haus", the
    // message names "Haus".
    if (found.entry != word)
        m_said->setText(QStringLiteral("Synonyme von „%1“").arg(found.entry));
    QFont heading = m_meanings->font();
    heading.setBold(true);
    for (qsizetype m = 0; m < found.meanings.size(); ++m) {
        // A meaning is headed by its number and its first synonym, so its list must not be empty.
        const QList<thesaurus::Synonym>& words = found.meanings[m].synonyms;
        auto* meaning = new QTreeWidgetItem(
            m_meanings, {QStringLiteral("%1. %2").arg(m + 1).arg(words.first().word)});
        meaning->setFont(0, heading);
        // Enabled but not selectable. A heading can still be the current row, so chosen() checks
        // for a word as well.
        meaning->setFlags(Qt::ItemIsEnabled);
        for (const thesaurus::Synonym& synonym : words) {
            auto* item = new QTreeWidgetItem(m_meanings, {QStringLiteral("    ") + synonym.shown});
            // The row shows `shown`, but `word` is what is looked up or written into the book.
            item->setData(0, wordRole, synonym.word);
        }
    }
    // Row 0 is the first heading, so row 1 is its first synonym. Making it current also enables
    // "Ersetzen" when there is a word to replace.
    m_meanings->setCurrentItem(m_meanings->topLevelItem(1));
}

QTreeWidgetItem* ThesaurusDialog::chosen() const
{
    QTreeWidgetItem* item = m_meanings->currentItem();
    return item && !item->data(0, wordRole).toString().isEmpty() ? item : nullptr;
}

void ThesaurusDialog::replaceWord()
{
    QTreeWidgetItem* item = chosen();
    if (!m_target || !item)
        return;
    // Where the word stands now: the text before it may have changed since. A word changed or
    // gone is not replaced, and never another that came to stand where it stood.
    ThesaurusView::Target target = *m_target;
    // Only the range is renewed; the rest of the copy stays as openFor found it, so the view gets
    // the original word together with its present place.
    target.from = m_follow.selectionStart();
    target.to = m_follow.selectionEnd();
    // On failure the dialog stays open with the message; it closes only after a replacement.
    if (!m_view->replace(target, item->data(0, wordRole).toString())) {
        QApplication::beep();
        m_said->setText(QStringLiteral("Das Wort wurde nicht ersetzt."));
        return;
    }
    close();
}

// `word` is in screen coordinates, as move() needs them for a window.
void ThesaurusDialog::placeClearOf(const QRect& word)
{
    // Below the word's line where the screen has room, else above it: the word stays in
    // sight, as the find bar keeps a match in view.
    const QScreen* screen = QGuiApplication::screenAt(word.center());
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = frameSize().expandedTo(sizeHint());
    const int margin = 8;
    // Starts a third of the dialog's width left of the word, then keeps within the screen. At
    // width 360 a word at 600 gives 480; on a screen ending at 1919, a word at 1850 gives 1730,
    // drawn back to 1559.
    int left = std::max(room.left(), word.left() - size.width() / 3);
    left = std::min(left, room.right() - size.width());
    int top = word.bottom() + margin;
    // With the word from 880 to 900, a height of 320 and a screen from 0 to 1039, 908 + 320 is too
    // low, so the top becomes 880 - 8 - 320 = 552. If neither side has room, it stays below.
    if (top + size.height() > room.bottom() && word.top() - margin - size.height() >= room.top())
        top = word.top() - margin - size.height();
    move(left, top);
}

} // namespace bookwindow
