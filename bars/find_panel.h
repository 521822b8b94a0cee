#pragma once

#include "surface/finder.h"

#include <QFrame>

class BookTextEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bookwindow {

// Suchen und Ersetzen: a bar at the bottom of the window, across its width, below the page
// and never over it, that blocks nothing, so the player can go on writing while it is open.
// A match found is selected in the book and scrolled into view; what happened (round the
// book, nothing found, how many replaced) is said in the bar and told to a screen reader,
// never in a box that must be answered; with the bar closed it is `said` for the window to
// tell.
class FindPanel : public QFrame {
    Q_OBJECT
public:
    // A bar of `parent`, which lays it out below the page of `book`.
    FindPanel(BookTextEdit* book, QWidget* parent);

    // Shows the panel for finding, or for finding and replacing, its search text the
    // selection's where one is selected, ready to type into.
    void open(bool replacing);
    // Finds the next match after the caret, or the last one before it; without a search
    // text yet, opens the panel for one.
    void findNext(bool backward = false);
    // Replaces the match that is selected, then finds the next.
    void replaceOne();
    // Replaces every match in the book as one undo step.
    void replaceAll();

    QLineEdit* SearchText = nullptr;
    QLineEdit* ReplaceText = nullptr;
    QCheckBox* MatchCase = nullptr;
    QCheckBox* WholeWords = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;
    QPushButton* CloseButton = nullptr;
    // What the last command found or did.
    QLabel* Message = nullptr;

    // Hides the bar; the book takes the keys again, the text found still selected.
    void close();

signals:
    // What a search with the bar closed found worth saying: it went round the book, or
    // found nothing.
    void said(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] finder::Options options() const;
    void say(const QString& text);
    // Replaces `ranges` with the replacement text through the book's gate.
    bool replace(const QList<std::pair<int, int>>& ranges);
    void showReplacing(bool replacing);

    BookTextEdit* m_book;
    QLabel* m_replaceLabel = nullptr;
};

} // namespace bookwindow
