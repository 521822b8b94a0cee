/*
 * Lists a book's stored Fassungen beside a page that shows how the chosen one differs from another
 * text, and offers to restore, open or delete it. refresh() reads the shelf into m_fassungen and
 * rebuilds both the list and the box of texts to compare with. A new choice in either leads to
 * startCompare(), which resets the change counters and hands two markup texts to a worker thread.
 * The thread builds the HTML, and its finished signal brings that to showComparison() unless
 * m_running already belongs to a later compare. goToChange() then steps through the anchors that
 * comparisonHtml() numbered.
 */
#include "bars/fassungen_window.h"

#include "history/comparison.h"
#include "history/shelf.h"
#include "history/thinning.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bookwindow {

namespace {

using history::ComparedParagraph;
using history::Piece;

QString kindText(history::Kind kind)
{
    switch (kind) {
    case history::Kind::Saved:
        return QStringLiteral("gespeichert");
    case history::Kind::BeforeOverwrite:
        return QStringLiteral("vor dem Überschreiben");
    case history::Kind::BeforeReload:
        return QStringLiteral("vor dem Neuladen");
    case history::Kind::BeforeRestore:
        return QStringLiteral("vor dem Wiederherstellen");
    case history::Kind::Named:
        // The player's own name stands for a named Fassung, so nameText() does not ask here for
        // one.
        break;
    }
    return {};
}

QString colourName(book::TColor colour)
{
    const book::PaletteEntry* entry = book::paletteEntry(colour);
    // A colour without a palette entry is shown as black.
    return entry ? entry->caption.toString() : QStringLiteral("Schwarz");
}

// What changed in a paragraph's formats, as the window's commands name the values.
QStringList formatChanges(const ComparedParagraph& paragraph, const FormatNames& names)
{
    // Each format holds a pair, before and after, only where it changed. A paragraph with a new
    // face and a new colour gives two entries, face first; one with the same formats gives an
    // empty list, and comparisonHtml() then leaves the line out.
    QStringList changes;
    if (paragraph.face)
        changes << QStringLiteral("Schrift: %1 → %2")
                       .arg(book::faceName(paragraph.face->first),
                            book::faceName(paragraph.face->second));
    if (paragraph.colour)
        changes << QStringLiteral("Farbe: %1 → %2")
                       .arg(colourName(paragraph.colour->first),
                            colourName(paragraph.colour->second));
    // The alignment's value is the index into the three names. at() throws for 3 or more, so a
    // further alignment needs a name in FormatNames too.
    if (paragraph.alignment)
        changes << QStringLiteral("Ausrichtung: %1 → %2")
                       .arg(names.alignments.at(paragraph.alignment->first),
                            names.alignments.at(paragraph.alignment->second));
    return changes;
}

QString pieceHtml(const Piece& piece)
{
    // Escaped before the span goes round it, so that a "<b>" typed in the book shows as those
    // three characters and does not format the page.
    const QString text = piece.text.toHtmlEscaped();
    switch (piece.kind) {
    case Piece::Kind::Inserted:
        return QStringLiteral("<span style=\"background-color:#c8f0c8; color:#003300; "
                              "text-decoration:underline\">%1</span>")
            .arg(text);
    case Piece::Kind::Deleted:
        return QStringLiteral("<span style=\"background-color:#f8d0d0; color:#660000; "
                              "text-decoration:line-through\">%1</span>")
            .arg(text);
    case Piece::Kind::Same:
        break;
    }
    return text;
}

// The compare as a page: every changed paragraph with one unchanged one on either side, the
// rest of the book a line that says how many paragraphs it holds.
QString comparisonHtml(const history::Comparison& comparison, const FormatNames& names)
{
    const QList<ComparedParagraph>& paragraphs = comparison.paragraphs;
    // Without this the whole book would shrink to a single line counting unchanged paragraphs.
    if (comparison.changes == 0)
        return QStringLiteral("<p>Keine Unterschiede.</p>");
    QString html;
    qsizetype change = 0;
    qsizetype skipped = 0;
    // True for a changed paragraph and its direct neighbours. The bounds are clamped because at()
    // may not be given an index outside the list: for i = 0 it looks at 0 and 1 only.
    auto near = [&](qsizetype i) {
        for (qsizetype j = std::max<qsizetype>(0, i - 1);
             j <= std::min(paragraphs.size() - 1, i + 1); ++j)
            if (paragraphs.at(j).changed())
                return true;
        return false;
    };
    // Writes the run of left-out paragraphs as one line and starts a new count; with nothing left
    // out it writes nothing. Of ten paragraphs with only number 5 (from 0) changed, 0 to 3 become
    // "4 Absätze", 4 to 6 are shown, and 7 to 9 become "3 Absätze".
    auto flushSkipped = [&] {
        if (skipped > 0)
            html += QStringLiteral("<p style=\"color:#555555\"><i>… %1 …</i></p>")
                        .arg(skipped == 1 ? QStringLiteral("ein Absatz ohne Änderung")
                                          : QStringLiteral("%1 Absätze ohne Änderung")
                                                .arg(QLocale(QLocale::German).toString(skipped)));
        skipped = 0;
    };
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const ComparedParagraph& paragraph = paragraphs.at(i);
        if (!near(i)) {
            ++skipped;
            continue;
        }
        flushSkipped();
        // The anchors count changed paragraphs from 0 in reading order. goToChange() builds the
        // same names from its index, so both must keep to this numbering.
        if (paragraph.changed())
            html += QStringLiteral("<a name=\"change-%1\"></a>").arg(change++);
        QString text;
        for (const Piece& piece : paragraph.pieces)
            text += pieceHtml(piece);
        // A paragraph without text would leave nothing to see. An unchanged one gets a space that
        // keeps its line; any other gets a pilcrow in the style of its first piece. value(0)
        // yields a default piece where the list is empty, instead of reading past its end.
        if (text.isEmpty())
            text = paragraph.kind == ComparedParagraph::Kind::Same
                       ? QStringLiteral("&nbsp;")
                       : pieceHtml({paragraph.pieces.value(0).kind, QStringLiteral("¶")});
        // pre-wrap keeps runs of spaces, which HTML would otherwise fold into one, hiding a change
        // made only in spaces.
        html += QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text);
        if (const QStringList changes = formatChanges(paragraph, names); !changes.isEmpty())
            html += QStringLiteral("<p style=\"color:#000066; margin-left:16px\">%1</p>")
                        .arg(changes.join(QStringLiteral("; ")).toHtmlEscaped());
    }
    // The run after the last shown paragraph has no paragraph following it to trigger its line.
    flushSkipped();
    return html;
}

} // namespace

// What a compare hands from its thread to the window. The thread fills it and the finished handler
// reads it afterwards, so it needs no lock; shared ownership keeps it alive until the last of them
// lets go.
struct FassungenWindow::Compare {
    QString html;
    qsizetype changes = 0;
};

// The widgets are created without a parent; the layouts, the splitter and the button box they are
// put into give them one, and with it an owner. Both callbacks are kept and called again at each
// use, so whatever they refer to must outlive this window.
FassungenWindow::FassungenWindow(std::function<QString()> folder,
                                 std::function<QByteArray()> current, FormatNames names,
                                 QWidget* window)
    : QDialog(window, Qt::Window), m_folder(std::move(folder)), m_current(std::move(current)),
      m_names(std::move(names)), m_list(new QTreeWidget), m_against(new QComboBox),
      m_comparison(new QTextBrowser), m_state(new QLabel),
      m_previous(new QPushButton(QStringLiteral("&Vorige Änderung"))),
      m_next(new QPushButton(QStringLiteral("&Nächste Änderung"))),
      m_restore(new QPushButton(QStringLiteral("&Wiederherstellen"))),
      m_open(new QPushButton(QStringLiteral("Als neues &Buch öffnen"))),
      m_delete(new QPushButton(QStringLiteral("&Löschen")))
{
    setObjectName(QStringLiteral("FassungenWindow"));
    resize(900, 560);
    // The figures come from the constants of the thinning rules, so the text follows a change
    // there. The shift by 20 turns bytes into whole mebibytes: 10485760 gives 10.
    auto* limits = new QLabel(
        QStringLiteral("Der Editor hält bei jedem Speichern eine Fassung fest. Davon bleiben "
                       "alle des letzten Tages, dann eine je Tag für %1 Tage, danach eine je "
                       "Woche; höchstens %2 oder %3 MB je Buch. Fassungen mit Namen bleiben, "
                       "bis Sie sie löschen.")
            .arg(history::keptOneADayForDays)
            .arg(history::mostAutomatic)
            .arg(history::mostBytes >> 20));
    limits->setWordWrap(true);

    m_list->setHeaderLabels({QStringLiteral("Zeit"), QStringLiteral("Name"),
                             QStringLiteral("Wörter"), QStringLiteral("Änderung")});
    m_list->setRootIsDecorated(false);
    m_list->setAccessibleName(QStringLiteral("Fassungen"));
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_comparison->setAccessibleName(QStringLiteral("Vergleich"));
    // A click on a link would otherwise make the browser load its target in place of the compare.
    m_comparison->setOpenLinks(false);
    m_state->setAccessibleName(QStringLiteral("Stand des Vergleichs"));

    auto* againstLabel = new QLabel(QStringLiteral("&Vergleichen mit:"));
    againstLabel->setBuddy(m_against);
    auto* top = new QHBoxLayout;
    top->addWidget(againstLabel);
    top->addWidget(m_against, 1);
    auto* steps = new QHBoxLayout;
    steps->addWidget(m_previous);
    steps->addWidget(m_next);
    steps->addWidget(m_state, 1);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(top);
    right->addWidget(m_comparison, 1);
    right->addLayout(steps);
    auto* rightSide = new QWidget;
    rightSide->setLayout(right);
    auto* split = new QSplitter;
    split->addWidget(m_list);
    split->addWidget(rightSide);
    split->setStretchFactor(1, 1);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(m_restore, QDialogButtonBox::ActionRole);
    buttons->addButton(m_open, QDialogButtonBox::ActionRole);
    buttons->addButton(m_delete, QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Schließen"));
    // Buttons in a dialog are auto-default unless told otherwise, and Return pressed in the list
    // could then set off one of them.
    for (QPushButton* button : {m_previous, m_next, m_restore, m_open, m_delete, close})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(limits);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &FassungenWindow::showChosen);
    connect(m_against, &QComboBox::currentIndexChanged, this, &FassungenWindow::startCompare);
    // m_inView is -1 before the first step, so the first "next" goes to change 0. goToChange()
    // ignores an index outside the range.
    connect(m_next, &QPushButton::clicked, this, [this] { goToChange(m_inView + 1); });
    connect(m_previous, &QPushButton::clicked, this, [this] { goToChange(m_inView - 1); });
    // The keys of find, from change to change.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, m_next,
            &QPushButton::click);
    // Both keys go through click(), which a disabled button ignores, so they stop at the first and
    // last change just as the buttons do.
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated,
            m_previous, &QPushButton::click);
    // Only the file's path is passed on; restoring is left to whoever receives the signal. The
    // shelf is made from m_folder() at the moment of the click, so a folder that has changed since
    // the window opened is followed.
    connect(m_restore, &QPushButton::clicked, this, [this] {
        if (const history::Fassung* fassung = chosen())
            emit restoreAsked(history::Shelf(m_folder()).markupPath(fassung->id));
    });
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (const history::Fassung* fassung = chosen())
            emit openAsked(history::Shelf(m_folder()).markupPath(fassung->id));
    });
    connect(m_delete, &QPushButton::clicked, this, &FassungenWindow::deleteChosen);
    // Last, because it fills the widgets set up above. It calls the folder callback at once, and
    // the one for the current text if there is a readable Fassung, so both must work before the
    // constructor returns.
    refresh();
}

// startCompare() makes each thread a direct child, which is how they are found here, overtaken
// ones included. Destroying a QThread that still runs is fatal in Qt. Closing can therefore take
// as long as the slowest compare still under way.
FassungenWindow::~FassungenWindow()
{
    // A compare still running reads nothing of this window, but its thread must end before
    // the window lets it go.
    for (QThread* thread : findChildren<QThread*>(QString(), Qt::FindDirectChildrenOnly))
        thread->wait();
}

QString FassungenWindow::timeText(const QDateTime& time, const QDateTime& now)
{
    const QDateTime local = time.toLocalTime();
    // Counts calendar days in local time, not spans of 24 hours: 23:50 seen at 00:10 is already
    // "gestern". A time on a later date than `now` gives a negative number and is shown as a full
    // date.
    const qint64 days = local.date().daysTo(now.toLocalTime().date());
    const QString clock = local.time().toString(QStringLiteral("HH:mm"));
    if (days == 0)
        return QStringLiteral("heute ") + clock;
    if (days == 1)
        return QStringLiteral("gestern ") + clock;
    return local.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString FassungenWindow::nameText(const history::Fassung& fassung)
{
    // Of one that cannot be read, only a name the player gave is worth saying.
    if (fassung.unreadable)
        return fassung.name.isEmpty() ? QStringLiteral("unlesbar")
                                      : fassung.name + QStringLiteral(" (unlesbar)");
    return fassung.kind == history::Kind::Named ? fassung.name : kindText(fassung.kind);
}

void FassungenWindow::refresh()
{
    // Both choices are copied as ids before anything is rebuilt: chosen() points into m_fassungen,
    // which is replaced two lines below, and clearing the box loses its data.
    const QString chosenId = chosen() ? chosen()->id : QString();
    const QString againstId = m_against->currentData().toString();
    m_fassungen = history::Shelf(m_folder()).list();
    // Clearing and refilling would otherwise report each passing selection and start a compare for
    // it. The signals stay blocked until the end of the method, so showChosen() is called by hand
    // there, once.
    const QSignalBlocker quietList(m_list);
    const QSignalBlocker quietAgainst(m_against);
    m_list->clear();
    m_against->clear();
    // The empty id stands for the book as it is now; startCompare() tests for it.
    m_against->addItem(QStringLiteral("dem aktuellen Text"), QString());
    const QLocale german(QLocale::German);
    const QDateTime now = QDateTime::currentDateTime();
    QTreeWidgetItem* current = nullptr;
    for (qsizetype i = 0; i < m_fassungen.size(); ++i) {
        const history::Fassung& fassung = m_fassungen.at(i);
        // The change in words against the one before it, the next older readable one.
        QString change;
        // Looks past unreadable neighbours: with 1200 words here, an unreadable one next and 1150
        // words in the one after, the column says "+50". The oldest readable Fassung has nothing
        // to be measured against and keeps the column empty, as does an unreadable one.
        for (qsizetype j = i + 1; j < m_fassungen.size() && !fassung.unreadable; ++j) {
            if (m_fassungen.at(j).unreadable)
                continue;
            const qsizetype delta = fassung.words - m_fassungen.at(j).words;
            change = delta > 0   ? u'+' + german.toString(delta)
                     : delta < 0 ? QStringLiteral("−") + german.toString(-delta)
                                 : QStringLiteral("±0");
            break;
        }
        const QString time = timeText(fassung.time, now);
        auto* item = new QTreeWidgetItem(
            m_list, {time, nameText(fassung),
                     fassung.unreadable ? QString() : german.toString(fassung.words), change});
        item->setData(0, Qt::UserRole, fassung.id);
        item->setTextAlignment(2, Qt::AlignRight);
        item->setTextAlignment(3, Qt::AlignRight);
        if (fassung.id == chosenId)
            current = item;
        if (!fassung.unreadable)
            m_against->addItem(time + QStringLiteral(" – ") + nameText(fassung), fassung.id);
    }
    // If the Fassung compared with is gone, the box stays on its first entry, the current text.
    if (const int at = m_against->findData(againstId); at >= 0)
        m_against->setCurrentIndex(at);
    // The chosen one may have been deleted; the top row takes its place. With an empty list, no
    // item is current and showChosen() disables the buttons.
    if (!current && m_list->topLevelItemCount() > 0)
        current = m_list->topLevelItem(0);
    m_list->setCurrentItem(current);
    showChosen();
}

// Finds the current row's Fassung by the id stored in its first column. The pointer leads into
// m_fassungen and holds only until refresh() replaces that list; it is null when no row is
// current.
const history::Fassung* FassungenWindow::chosen() const
{
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return nullptr;
    const QString id = item->data(0, Qt::UserRole).toString();
    for (const history::Fassung& fassung : m_fassungen)
        if (fassung.id == id)
            return &fassung;
    return nullptr;
}

void FassungenWindow::showChosen()
{
    const history::Fassung* fassung = chosen();
    const bool readable = fassung && !fassung->unreadable;
    // An unreadable Fassung can be deleted but neither restored nor opened.
    m_restore->setEnabled(readable);
    m_open->setEnabled(readable);
    m_delete->setEnabled(fassung != nullptr);
    startCompare();
}

void FassungenWindow::startCompare()
{
    // Dropped first, before any early return: a compare still running then no longer matches
    // m_running, and its result cannot overwrite the message shown below.
    m_running.reset();
    m_changes = 0;
    m_inView = -1;
    m_previous->setEnabled(false);
    m_next->setEnabled(false);
    const history::Fassung* fassung = chosen();
    if (!fassung) {
        m_comparison->setHtml(QStringLiteral("<p>Dieses Buch hat noch keine Fassungen. Jedes "
                                             "Speichern hält eine fest, und "
                                             "„Datei“ › „Fassung festhalten...“ eine mit "
                                             "Namen.</p>"));
        m_state->clear();
        emit compared();
        return;
    }
    const history::Shelf shelf(m_folder());
    // The texts are fetched here, on the window's thread, and the worker gets copies. It thus
    // never calls the callbacks or touches a widget. A Fassung marked unreadable and one whose
    // markup cannot be had now both end in the message below.
    const std::optional<QByteArray> older =
        fassung->unreadable ? std::nullopt : shelf.markup(fassung->id);
    if (!older) {
        m_comparison->setHtml(
            QStringLiteral("<p>Diese Fassung kann nicht gelesen werden. Sie bleibt erhalten; die "
                           "Datei ist %1</p>")
                .arg(shelf.markupPath(fassung->id).toHtmlEscaped()));
        m_state->setText(QStringLiteral("unlesbar"));
        emit compared();
        return;
    }
    const QString againstId = m_against->currentData().toString();
    const std::optional<QByteArray> newer =
        againstId.isEmpty() ? std::optional(m_current()) : shelf.markup(againstId);
    m_state->setText(QStringLiteral("Der Vergleich wird erstellt …"));
    // The one compared against is the newer whichever was kept first: insertions are what
    // came since.
    const bool againstOlder = !againstId.isEmpty() && againstId < fassung->id;
    // Each compare owns its result: one that a later one overtook ends unseen.
    auto result = std::make_shared<Compare>();
    // Serves as the mark of the latest compare as well as its result. If the player picks one
    // Fassung and at once another, the first thread finds a different pointer here when it ends,
    // and its page is dropped.
    m_running = result;
    QThread* thread = QThread::create([result, older = *older, newer = newer.value_or(QByteArray()),
                                       againstOlder, names = m_names] {
        // `older` is the chosen Fassung's text and `newer` the one it is set against, whatever
        // their age. againstOlder swaps them when the other id sorts first, so that `before` is
        // the earlier text.
        const auto before = history::paragraphsOf(QString::fromUtf8(againstOlder ? newer : older));
        const auto after = history::paragraphsOf(QString::fromUtf8(againstOlder ? older : newer));
        const history::Comparison comparison = history::compare(before, after);
        result->html = comparisonHtml(comparison, names);
        result->changes = comparison.changes;
    });
    thread->setParent(this);
    // With the window as context the handler runs on the window's thread, where widgets may be
    // touched. It frees the thread object even if its result was overtaken.
    connect(thread, &QThread::finished, this, [this, result, thread] {
        if (m_running == result)
            showComparison(result->html, result->changes);
        thread->deleteLater();
    });
    // Started only after the parent and the handler are set, so that even a very short compare
    // cannot finish unnoticed.
    thread->start();
}

void FassungenWindow::showComparison(const QString& html, qsizetype changes)
{
    m_comparison->setHtml(html);
    m_changes = changes;
    // Nothing is in view yet, so only "next" is enabled; startCompare() has already disabled
    // "previous".
    m_inView = -1;
    m_next->setEnabled(changes > 0);
    m_state->setText(changes == 0   ? QStringLiteral("Keine Unterschiede.")
                     : changes == 1 ? QStringLiteral("Ein Absatz ist anders.")
                                    : QStringLiteral("%1 Absätze sind anders.")
                                          .arg(QLocale(QLocale::German).toString(changes)));
    emit compared();
}

void FassungenWindow::goToChange(qsizetype change)
{
    if (change < 0 || change >= m_changes)
        return;
    // With three changes, the first step sets 0, says "Änderung 1 von 3" and leaves "previous"
    // disabled; at 2 "next" goes off instead.
    m_inView = change;
    m_comparison->scrollToAnchor(QStringLiteral("change-%1").arg(change));
    m_previous->setEnabled(change > 0);
    m_next->setEnabled(change + 1 < m_changes);
    m_state->setText(QStringLiteral("Änderung %1 von %2").arg(change + 1).arg(m_changes));
}

void FassungenWindow::deleteChosen()
{
    const history::Fassung* fassung = chosen();
    if (!fassung)
        return;
    // The editor's own go without a word, as they would in time; the player's are asked for.
    if (!fassung->isAutomatic() || fassung->unreadable) {
        QMessageBox question(QMessageBox::Question, windowTitle(),
                             QStringLiteral("Die Fassung „%1“ löschen?").arg(nameText(*fassung)),
                             QMessageBox::Yes | QMessageBox::Cancel, this);
        question.button(QMessageBox::Yes)->setText(QStringLiteral("&Löschen"));
        question.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        // Return, pressed without reading, keeps the Fassung.
        question.setDefaultButton(QMessageBox::Cancel);
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    // The pointer must not be used after refresh(), which replaces the list it leads into.
    history::Shelf(m_folder()).remove(fassung->id);
    refresh();
}

} // namespace bookwindow
