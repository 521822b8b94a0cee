/*
 * Builds the editors whose keystrokes are timed and types into them. A key target starts with a
 * full window, shown and laid out; for the bare case a plain editor copies its page size and takes
 * its place as the one typed into. Typing then alternates insertion and deletion, so the text
 * stays the same length over many rounds.
 */
#include "bench/harness.h"

#include "bench/sample_book.h"
#include "editor/book_text_edit.h"
#include "editor/page_look.h"
#include "spelling/dictionary.h"
#include "spelling/spell_checker.h"
#include "window/status_text.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>

namespace bench {

void prepare(QWidget& window)
{
    window.resize(designedSize);
    window.show();
    QCoreApplication::processEvents();
}

QTextEdit* bareEditor(QWidget* parent)
{
    bookwindow::installStandInFaces();
    auto* edit = new QTextEdit(parent);
    edit->setFont(BookTextEdit::pageFont());
    edit->setFocus(); // with its caret, as the editor starts
    return edit;
}

std::unique_ptr<TForm1> windowFor(Editor editor)
{
    auto form = editor == Editor::Unchecked ? std::make_unique<TForm1>(QStringList{})
                : editor == Editor::Undrafted
                    ? std::make_unique<TForm1>(spelling::dictionaryFolders(), false)
                    : std::make_unique<TForm1>();
    if (editor == Editor::Uncounted) {
        // The panel goes, and with it the timer that every change restarts.
        delete form->WordsPanel;
        // The member would otherwise still point at the deleted panel.
        form->WordsPanel = nullptr;
    }
    prepare(*form);
    // Waits up to ten seconds; on a timeout the run goes on with only the warning.
    if ((editor == Editor::Checked || editor == Editor::Uncounted) &&
        !QTest::qWaitFor([&form] { return form->spelling().hasDictionary(); }, 10000))
        std::fprintf(stderr, "no German dictionary: the checked editor checks nothing\n");
    return form;
}

KeyTarget keyTarget(Editor editor, int length)
{
    KeyTarget target{windowFor(editor), nullptr, nullptr};
    target.edit = target.form->RichEdit1;
    if (editor == Editor::Bare) {
        target.bare.reset(bareEditor(nullptr));
        target.bare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Read after the window was laid out, so both editors wrap lines at the same width.
        target.bare->resize(target.form->RichEdit1->size());
        target.bare->show();
        target.edit = target.bare.get();
    }
    target.edit->setPlainText(paragraphOf(length));
    QTextCursor middle(target.edit->document());
    middle.setPosition(length / 2);
    target.edit->setTextCursor(middle);
    target.edit->setFocus();
    QCoreApplication::processEvents();
    return target;
}

void typeKey(QTextEdit* edit, bool& flip)
{
    // The caller keeps `flip` between calls: from false, 2,000 characters become 2,001, then 2,000
    // again.
    flip = !flip;
    QTest::keyClick(edit, flip ? Qt::Key_X : Qt::Key_Backspace);
    QCoreApplication::processEvents();
}

} // namespace bench
