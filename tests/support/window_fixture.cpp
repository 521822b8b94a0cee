/*
 * Opens and drives the editor window for tests through its own actions: a window is shown, made
 * active and focused before keys are sent, then filled with a sample book or exported.
 */
#include "support/window_fixture.h"

#include "editor/book_text_edit.h"
#include "support/book_builder.h"
#include "surface/rich_edit_surface.h"
#include "window/markup_memo.h"

#include <QTest>

bool showActive(TForm1& form)
{
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        return false;
    form.RichEdit1->setFocus();
    return true;
}

std::unique_ptr<TForm1> openWindow(int columns)
{
    auto form = std::make_unique<TForm1>();
    // Wrapping is set before the window shows; zero or less keeps the editor's own.
    if (columns > 0) {
        form->RichEdit1->setLineWrapMode(QTextEdit::FixedColumnWidth);
        form->RichEdit1->setLineWrapColumnOrWidth(columns);
    }
    if (!showActive(*form))
        return nullptr;
    return form;
}

QString exported(TForm1& form)
{
    form.Exportieren1->trigger();
    // Taken before the switch back to editing.
    const QString markup = form.Memo1()->markup();
    form.Bearbeiten1->trigger();
    return markup;
}

void writeABook(TForm1& form)
{
    buildBook(form.surface(),
              {para(QStringLiteral("Kapitel Eins"), QStringLiteral("Century Gothic"), book::clRed),
               para(QString()),
               para(QStringLiteral("Grüße \"aus\" <Tor> & mehr"), QStringLiteral("Ostrelan"),
                    book::clBlue),
               para(QStringLiteral("  Ende  "))});
    form.surface().setSelStart(0);
    form.ToolButton3->trigger(); // centred
    QTextCursor caret(form.RichEdit1->document());
    // The third block starts at 12 + 1 + 0 + 1 = 14, so 20 is six characters in, just before the
    // quotation mark.
    caret.setPosition(20);
    form.RichEdit1->setTextCursor(caret);
}
