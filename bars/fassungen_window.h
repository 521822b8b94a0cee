#pragma once

#include "history/fassung.h"

#include <QDialog>
#include <QList>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTreeWidget;

namespace bookwindow {

// The words the compare says a paragraph's formats in: the ones the window's own commands
// show.
struct FormatNames {
    std::array<QString, 3> alignments; // by book::TAlignment
};

// A book's Fassungen, newest first, beside its window: each compared with the book as it is
// now or with another chosen one, word by word and format by format, the changes a key
// apart; "Wiederherstellen", "Als neues Buch öffnen" and "Löschen". The compare is made on a
// thread of its own: the book and this window stay usable meanwhile.
class FassungenWindow : public QDialog {
    Q_OBJECT
public:
    // The Fassungen in the folder `folder` gives, compared with what `current` gives.
    FassungenWindow(std::function<QString()> folder, std::function<QByteArray()> current,
                    FormatNames names, QWidget* window);
    ~FassungenWindow() override;

    // Reads the list anew, the chosen Fassung kept chosen.
    void refresh();

    [[nodiscard]] QTreeWidget* list() const { return m_list; }
    [[nodiscard]] QComboBox* against() const { return m_against; }
    [[nodiscard]] QTextBrowser* comparison() const { return m_comparison; }
    [[nodiscard]] QLabel* state() const { return m_state; }
    [[nodiscard]] QPushButton* restoreButton() const { return m_restore; }
    [[nodiscard]] QPushButton* openButton() const { return m_open; }
    [[nodiscard]] QPushButton* deleteButton() const { return m_delete; }
    [[nodiscard]] QPushButton* nextButton() const { return m_next; }
    [[nodiscard]] QPushButton* previousButton() const { return m_previous; }
    // How many changes the compare shown found, and which of them is in view (from 0; -1
    // before the first).
    [[nodiscard]] qsizetype changes() const { return m_changes; }
    [[nodiscard]] qsizetype changeInView() const { return m_inView; }

    // What the list says of a Fassung: its time, "heute 14:32" / "gestern 09:10" / a date,
    // seen at `now`, and its name.
    [[nodiscard]] static QString timeText(const QDateTime& time, const QDateTime& now);
    [[nodiscard]] static QString nameText(const history::Fassung& fassung);

signals:
    // The player chose to bring back, or to open as a new book, the Fassung in this file.
    void restoreAsked(const QString& markupPath);
    void openAsked(const QString& markupPath);
    // The view shows what it will for the Fassung chosen: its compare, or why there is none.
    void compared();

private:
    struct Compare;
    [[nodiscard]] const history::Fassung* chosen() const;
    void showChosen();
    void startCompare();
    void showComparison(const QString& html, qsizetype changes);
    void goToChange(qsizetype change);
    void deleteChosen();

    std::function<QString()> m_folder;
    std::function<QByteArray()> m_current;
    FormatNames m_names;
    QList<history::Fassung> m_fassungen;
    QTreeWidget* m_list;
    QComboBox* m_against;
    QTextBrowser* m_comparison;
    QLabel* m_state;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_restore;
    QPushButton* m_open;
    QPushButton* m_delete;
    std::shared_ptr<Compare> m_running; // the compare to show when it ends
    qsizetype m_changes = 0;
    qsizetype m_inView = -1;
};

} // namespace bookwindow
