/*
 * Writes a small German thesaurus to a temporary folder and checks what is looked up in it, how a
 * chosen synonym is spelt, and how the editor offers and inserts it. The lookup checks use one
 * thesaurus opened once for the whole run, while the checks of menu, dialog and status line drive
 * a fresh window that loads the same folder for itself. Loading, menus, messages and the word
 * count can arrive late, so those checks poll with the QTRY macros while events run. A popup has
 * to be closed before the next is opened, because the helpers take whichever popup is active.
 */
#include "bars/thesaurus_dialog.h"
#include "book/word_count.h"
#include "editor/book_text_edit.h"
#include "editor/thesaurus_view.h"
#include "spelling/spell_checker.h"
#include "support/questions.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/book_length.h"
#include "surface/rich_edit_surface.h"
#include "thesaurus/thesaurus.h"
#include "window/Unit1.h"
#include "window/book_numbers.h"
#include "window/status_text.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>

#include <map>

namespace {

using Entries = std::map<QString, QList<QStringList>>; // entry -> meanings -> words

// A thesaurus in MyThes's format, in `folder`: its data, and the index of each entry's place
// in it, sorted as the library searches it.
void writeThesaurus(const QString& folder, const Entries& entries)
{
    // Bytes are collected rather than characters because the index holds byte offsets, and an
    // umlaut takes two bytes in UTF-8. The first line names the encoding, so the first entry
    // starts at 6.
    QByteArray data = "UTF-8\n";
    QByteArray index = "UTF-8\n" + QByteArray::number(qsizetype(entries.size())) + '\n';
    // std::map hands the entries over in sorted order, which is what puts the index in order; the
    // keys must therefore be in lower case already, or toLower() below could disturb it.
    for (const auto& [entry, meanings] : entries) {
        // The offset must be taken before the entry is appended to the data. "haus" gets 6; its
        // head line takes 7 bytes and its meaning 25, so the next entry gets 38.
        index += entry.toLower().toUtf8() + '|' + QByteArray::number(data.size()) + '\n';
        data += entry.toUtf8() + '|' + QByteArray::number(meanings.size()) + '\n';
        for (const QStringList& words : meanings)
            data += "(Adj.)|" + words.join(u'|').toUtf8() + '\n';
    }
    // Both files are closed, and so written out, when these objects go out of scope at the end of
    // the function; a caller may open the thesaurus right after.
    QFile dat(folder + QStringLiteral("/th_de_DE_v2.dat"));
    QFile idx(folder + QStringLiteral("/th_de_DE_v2.idx"));
    // A failure here is recorded and leaves this function, but the caller goes on.
    QVERIFY(dat.open(QIODevice::WriteOnly) && idx.open(QIODevice::WriteOnly));
    dat.write(data);
    idx.write(index);
}

// "hübsch" stands in both meanings of "schön" on purpose, to show that a repeated word is dropped.
// The words in brackets are tags, which are displayed but not inserted.
const Entries fixture{
    {QStringLiteral("haus"),
     {{QStringLiteral("Haus"), QStringLiteral("Gebäude"), QStringLiteral("Bau")}}},
    {QStringLiteral("ins gras beißen"),
     {{QStringLiteral("ins Gras beißen (ugs.)"), QStringLiteral("sterben")}}},
    {QStringLiteral("schön"),
     {{QStringLiteral("schön"), QStringLiteral("hübsch"), QStringLiteral("(ganz) ansehnlich"),
       QStringLiteral("fesch (ugs., österr.)")},
      {QStringLiteral("angenehm"), QStringLiteral("erfreulich"), QStringLiteral("hübsch")}}},
};

// The context menu open now, once the event loop has shown it.
QMenu* openMenu()
{
    // Stays null if no menu appears before the macro's timeout, which also records a failure.
    QMenu* menu = nullptr;
    // The macro contains a plain "return;", which would not compile in a function that returns a
    // pointer, hence the lambda around it.
    [&] { QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))); }();
    return menu;
}

QMenu* synonymsIn(QMenu* menu)
{
    // Found by object name, not by caption. Null means there was no menu or it has no such
    // submenu; callers use the second case to check that nothing is offered.
    return menu ? menu->findChild<QMenu*>(QStringLiteral("Synonyme")) : nullptr;
}

QStringList captions(const QMenu* menu)
{
    // A separator becomes "|", so one list comparison covers the words, their order and their
    // grouping.
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

QAction* itemCalled(const QMenu* menu, const QString& caption)
{
    // Compares the whole text, including tags and any "&", and takes the first match, or null if
    // there is none.
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

} // namespace

class TestThesaurus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs this and cleanup() around each test function and again for each data row, so
    // even the checks of plain functions open a window.
    void init();
    void cleanup();
    void looksUpEntriesAsTheDataHasThem();
    void tagsAreShownButNeverInserted_data();
    void tagsAreShownButNeverInserted();
    void aCapitalAtASentenceStartStays_data();
    void aCapitalAtASentenceStartStays();
    void whatIsNoThesaurusIsRefusedAndSaid_data();
    void whatIsNoThesaurusIsRefusedAndSaid();
    void synonymReplacesTheWordClickedAsOneStep();
    void anInflectedWordFindsItsEntryThroughItsStem();
    void aReplacementPastTheLimitIsRefused();
    void withoutAThesaurusTheCommandsAreGreyedAndTheEditorRunsOn();
    void theDialogLooksUpAndReplacesBesideTheWord();
    void theStatusLineCountsTheWordsAfterAPause();

private:
    // Replaced for each run by init() and emptied by cleanup().
    std::unique_ptr<TForm1> form;
    QTemporaryDir folder;
    QString thesaurusFolder;
    // Separate from the thesaurus the window loads. Being declared after the folder, it is
    // destroyed first and lets go of its files before the folder is removed.
    std::unique_ptr<thesaurus::Thesaurus> opened;
};

void TestThesaurus::initTestCase()
{
    // In a folder whose name has umlauts, as a player's may.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Bücher für Jürgen")));
    thesaurusFolder = folder.filePath(QStringLiteral("Bücher für Jürgen"));
    // Has to come before the thesaurus is opened, which reads these files.
    writeThesaurus(thesaurusFolder, fixture);
    QString failure;
    // The result of the search is dereferenced unchecked: it relies on the files just written
    // being found in this folder.
    opened = thesaurus::Thesaurus::open(
        *thesaurus::germanThesaurus(QLocale::c(), {thesaurusFolder}), &failure);
    // If this fails, Qt Test runs none of the test functions, so they may use the thesaurus
    // without checking it.
    QVERIFY2(opened, qPrintable(failure));
}

void TestThesaurus::init()
{
    form = openWindow();
    QVERIFY(form);
    // Points the window at the fixture, so the results do not depend on a thesaurus installed on
    // the machine.
    form->thesaurus().load({thesaurusFolder});
    // Loading finishes in the background; a lookup or a menu before that would not yet see the
    // entries.
    QTRY_VERIFY(form->thesaurus().isReady());
}

void TestThesaurus::cleanup()
{
    // A check that fails leaves its test at once, perhaps with a menu open. Left there, it would
    // be taken for the new menu by the next test.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The window is missing if init() could not open one.
    if (form)
        form->RichEdit1->document()->setModified(false);
    form.reset();
}

void TestThesaurus::looksUpEntriesAsTheDataHasThem()
{
    // Asked with a capital although the index holds "schön": the case of the question does not
    // matter.
    const QList<thesaurus::Meaning> schön = opened->meaningsOf(QStringLiteral("Schön"));
    QCOMPARE(schön.size(), 2);
    // The word itself and the tagged ones count as well. The second meaning has three words in the
    // data and keeps two, without "hübsch".
    QCOMPARE(schön[0].synonyms.size(), 4);
    // Both fields are equal because this word carries no tag.
    QCOMPARE(schön[0].synonyms[1], (thesaurus::Synonym{"hübsch", "hübsch"}));
    // A word the first meaning gave already is not offered twice.
    QCOMPARE(schön[1].synonyms.size(), 2);
    // An entry of several words.
    const QList<thesaurus::Meaning> dying = opened->meaningsOf(QStringLiteral("ins Gras beißen"));
    // The question has a capital G where the index has "gras"; blanks inside an entry are part of
    // it.
    QCOMPARE(dying.size(), 1);
    QCOMPARE(dying[0].synonyms[1].word, QStringLiteral("sterben"));
    // An unknown word and an empty one give an empty list, not a failure.
    QVERIFY(opened->meaningsOf(QStringLiteral("Drache")).isEmpty());
    QVERIFY(opened->meaningsOf(QString()).isEmpty());
    // Not the word itself, then its stems, the first with an entry.
    const thesaurus::Found found = thesaurus::lookUp(*opened, QStringLiteral("Häusern"), [] {
        // Neither "Häusern" nor the first stem has an entry, so the second stem decides. The order
        // of this list is the order in which they are tried.
        return QStringList{QStringLiteral("häuser"), QStringLiteral("Haus")};
    });
    // The entry is named with the stem's capital, though the index has it as "haus".
    QCOMPARE(found.entry, QStringLiteral("Haus"));
    QCOMPARE(found.meanings.first().synonyms[1].word, QStringLiteral("Gebäude"));
}

void TestThesaurus::tagsAreShownButNeverInserted_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("word");
    QTest::newRow("a tag after") << "fesch (ugs., österr.)"
                                 << "fesch";
    QTest::newRow("a tag before") << "(ganz) ansehnlich"
                                  << "ansehnlich";
    // Taking out the three tags leaves a blank on both sides of the word, so the result must be
    // trimmed too.
    QTest::newRow("inside a word") << "(ein) hübsch(es Sümmchen) (ugs.)"
                                   << "hübsch";
    // Brackets have to be counted: cutting from the first opening to the first closing one would
    // leave "gut )".
    QTest::newRow("nested") << "gut (sehr (ugs.))"
                            << "gut";
    // Blanks between words are kept; nothing here is in brackets.
    QTest::newRow("several words") << "kann sich sehen lassen"
                                   << "kann sich sehen lassen";
    QTest::newRow("only a tag") << "(ugs.)"
                                << "";
}

void TestThesaurus::tagsAreShownButNeverInserted()
{
    QFETCH(QString, shown);
    QFETCH(QString, word);
    QCOMPARE(thesaurus::withoutTags(shown), word);
}

void TestThesaurus::aCapitalAtASentenceStartStays_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("sentenceStart");
    QTest::addColumn<QString>("synonym");
    QTest::addColumn<QString>("inserted");
    // The capital is carried over only if two things hold together: the word stood at a sentence
    // start and was written with one. The last row has the first without the second.
    QTest::newRow("at a sentence start") << "Schön" << true << "hübsch"
                                         << "Hübsch";
    QTest::newRow("in a sentence") << "schön" << false << "hübsch"
                                   << "hübsch";
    // The synonym brings its own capital, which is not taken away inside a sentence.
    QTest::newRow("a noun stays a noun") << "Haus" << false << "Gebäude"
                                         << "Gebäude";
    QTest::newRow("lower case at a start") << "schön" << true << "hübsch"
                                           << "hübsch";
}

void TestThesaurus::aCapitalAtASentenceStartStays()
{
    QFETCH(QString, written);
    QFETCH(bool, sentenceStart);
    QFETCH(QString, synonym);
    QFETCH(QString, inserted);
    QCOMPARE(thesaurus::asWritten(synonym, written, sentenceStart), inserted);
}

void TestThesaurus::whatIsNoThesaurusIsRefusedAndSaid_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("said");
    // The entry starts at byte 6. The rows that use this data with offset 6 are therefore right in
    // that respect and are refused for what their name says.
    const QByteArray data = "UTF-8\nschön|1\n-|hübsch\n";
    QTest::newRow("an offset past the data")
        << QByteArray("UTF-8\n1\nschön|999999\n") << data << "beschädigt";
    // Promises five entries where one line follows.
    QTest::newRow("a count past the lines")
        << QByteArray("UTF-8\n5\nschön|6\n") << data << "beschädigt";
    // The line where the count belongs holds the entry.
    QTest::newRow("no count") << QByteArray("UTF-8\nschön|6\n") << data << "beschädigt";
    QTest::newRow("another encoding than the data's")
        << QByteArray("ISO8859-1\n1\nschön|6\n") << data << "beschädigt";
    // Index and data agree here, so it is the name of the encoding itself that must be refused.
    QTest::newRow("an unknown encoding")
        << QByteArray("KEIN-ZEICHENSATZ\n1\nschön|6\n")
        << QByteArray("KEIN-ZEICHENSATZ\nschön|1\n-|hübsch\n") << "beschädigt";
    // The length is given because the bytes contain zeros; without it the array would end before
    // the first of them, after eight bytes.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << data << "beschädigt";
    // A null array, unlike an empty one, tells the test to write no data file. That is reported as
    // unreadable, not as damaged.
    QTest::newRow("no data") << QByteArray("UTF-8\n1\nschön|6\n") << QByteArray() << "gelesen";
}

void TestThesaurus::whatIsNoThesaurusIsRefusedAndSaid()
{
    QFETCH(QByteArray, index);
    QFETCH(QByteArray, data);
    QFETCH(QString, said);
    QTemporaryDir broken;
    const thesaurus::Files files{broken.filePath(QStringLiteral("th_de_DE_v2.idx")),
                                 broken.filePath(QStringLiteral("th_de_DE_v2.dat"))};
    QFile idx(files.index);
    QVERIFY(idx.open(QIODevice::WriteOnly));
    idx.write(index);
    // Closed so that the bytes are on disk before the thesaurus reads them.
    idx.close();
    if (!data.isNull()) {
        QFile dat(files.data);
        QVERIFY(dat.open(QIODevice::WriteOnly));
        dat.write(data);
    }
    QString failure;
    // Refusal means a null result together with a message, which is compared by one telling word.
    QVERIFY(!thesaurus::Thesaurus::open(files, &failure));
    QVERIFY2(failure.contains(said), qPrintable(failure));
}

void TestThesaurus::synonymReplacesTheWordClickedAsOneStep()
{
    form->RichEdit1->insertPlainText(QStringLiteral("Das ist schön. Schön!"));
    // Nothing is selected here, yet the checks below count on the word in the first sentence
    // getting this colour and face too.
    form->Rot1->trigger();
    form->ToolButton12->trigger();
    // Taken after the formatting, so that the two undo steps further down lead back to exactly
    // this state.
    const QString before = form->RichEdit1->toHtml();
    // The word clicked, not the one at the caret; the tags shown, the words grouped by
    // meaning, and the whole thesaurus one item away.
    QTextCursor caret = form->RichEdit1->textCursor();
    // Between "c" and "h" of the first "schön", which covers the positions 8 to 13.
    caret.setPosition(10);
    form->RichEdit1->setTextCursor(caret);
    form->RichEdit1->openContextMenuAtCaret();
    QMenu* synonyms = synonymsIn(openMenu());
    QVERIFY(synonyms);
    // "hübsch" is missing from the second group because the first one has it.
    QCOMPARE(captions(synonyms),
             (QStringList{"schön", "hübsch", "(ganz) ansehnlich", "fesch (ugs., österr.)", "|",
                          "angenehm", "erfreulich", "|", "&Thesaurus..."}));
    itemCalled(synonyms, QStringLiteral("fesch (ugs., österr.)"))->trigger();
    // Triggering an item from code does not close its menu, and openMenu() would find this one
    // again.
    QApplication::activePopupWidget()->close();
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Das ist fesch. Schön!"));
    // In the face and colour the word had.
    QCOMPARE(form->surface().selFaceName(), QStringLiteral("Ostrelan"));
    // Read at the caret after the replacement.
    QCOMPARE(form->surface().selColor(), book::clRed);
    // At a sentence's start the capital stays.
    caret.setPosition(16);
    // Position 16 is inside "Schön": "fesch" has five letters like the word it replaced, so the
    // second sentence has not moved.
    form->RichEdit1->setTextCursor(caret);
    form->RichEdit1->openContextMenuAtCaret();
    itemCalled(synonymsIn(openMenu()), QStringLiteral("hübsch"))->trigger();
    QApplication::activePopupWidget()->close();
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Das ist fesch. Hübsch!"));
    // Each replacement one undo step.
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    // Compared as HTML, so that formats must come back as well as letters.
    QCOMPARE(form->RichEdit1->toHtml(), before);
    // A word the thesaurus does not know says so, greyed.
    QTest::keyClick(form->RichEdit1, Qt::Key_End, Qt::ControlModifier);
    // The leading blank keeps the new word apart from the exclamation mark.
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" Drache"));
    form->RichEdit1->openContextMenuAtCaret();
    synonyms = synonymsIn(openMenu());
    QVERIFY(synonyms);
    // For an unknown word the submenu stays and holds a note, whereas inside a tag it is missing
    // altogether.
    QCOMPARE(synonyms->actions().first()->text(), QStringLiteral("Keine Synonyme gefunden"));
    QVERIFY(!synonyms->actions().first()->isEnabled());
    QApplication::activePopupWidget()->close();
    // Inside a tag there is no word to replace: a synonym there would break the tag.
    form->RichEdit1->insertPlainText(QStringLiteral(" <IMG src=\"schön\">"));
    caret = form->RichEdit1->textCursor();
    // Four steps back over the bracket, the quotation mark, "n" and "ö" put the caret inside the
    // word in the tag.
    caret.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 4);
    form->RichEdit1->setTextCursor(caret);
    form->RichEdit1->openContextMenuAtCaret();
    QVERIFY(!synonymsIn(openMenu()));
    QApplication::activePopupWidget()->close();
}

void TestThesaurus::anInflectedWordFindsItsEntryThroughItsStem()
{
    // Through the dictionary's stems: the German dictionary the editor checks spelling with.
    QTRY_VERIFY_WITH_TIMEOUT(form->spelling().hasDictionary(), 10000);
    // Asks through the window, which adds the spelling dictionary's stems; without the dictionary
    // loaded this form would not lead to "haus".
    const thesaurus::Found found = form->thesaurus().lookUp(QStringLiteral("Häusern"));
    // Lower case for comparison, since the stem's capital depends on the dictionary.
    QCOMPARE(found.entry.toLower(), QStringLiteral("haus"));
    QCOMPARE(found.meanings.first().synonyms[1].word, QStringLiteral("Gebäude"));
    QCOMPARE(form->thesaurus().lookUp(QStringLiteral("schönste")).entry, QStringLiteral("schön"));
}

void TestThesaurus::aReplacementPastTheLimitIsRefused()
{
    // "schön" at the end of a paragraph one character short of the limit: "hübsch" is one
    // character longer.
    const QString filler(BookLength::maxParagraphCharacters - 6, u'a');
    // The filler is the limit less six, and the blank with the five letters adds six: the
    // paragraph is full, and one more letter does not fit.
    form->RichEdit1->setPlainText(filler + QStringLiteral(" schön"));
    const QString before = form->RichEdit1->toPlainText();
    // Must exist before the command is given, because it answers the message box that would
    // otherwise wait for a click.
    QuestionAnswerer ok(QMessageBox::Ok);
    QTextCursor caret = form->RichEdit1->textCursor();
    caret.movePosition(QTextCursor::End);
    form->RichEdit1->setTextCursor(caret);
    form->RichEdit1->openContextMenuAtCaret();
    itemCalled(synonymsIn(openMenu()), QStringLiteral("hübsch"))->trigger();
    // The message may come after trigger() has returned.
    QTRY_VERIFY(!ok.asked.isEmpty());
    QVERIFY2(ok.asked.contains(QStringLiteral("nichts ersetzt")), qPrintable(ok.asked));
    // The replacement is refused as a whole; no shortened word is left behind.
    QCOMPARE(form->RichEdit1->toPlainText(), before);
}

void TestThesaurus::withoutAThesaurusTheCommandsAreGreyedAndTheEditorRunsOn()
{
    // None installed, and one whose index points past its data.
    QTemporaryDir empty;
    QTemporaryDir broken;
    QFile idx(broken.filePath(QStringLiteral("th_de_DE_v2.idx")));
    QFile dat(broken.filePath(QStringLiteral("th_de_DE_v2.dat")));
    QVERIFY(idx.open(QIODevice::WriteOnly) && dat.open(QIODevice::WriteOnly));
    // The data below has 15 bytes, so this offset lies far outside it.
    idx.write("UTF-8\n1\nschön|123456\n");
    dat.write("UTF-8\nschön|1\n");
    // Both files must be complete before the window loads them.
    idx.close();
    dat.close();
    for (const auto& [where, why] :
         {std::pair{empty.path(), QStringLiteral("kein deutscher Thesaurus")},
          std::pair{broken.path(), QStringLiteral("beschädigt")}}) {
        // The same window goes from a good thesaurus to none and then to a damaged one, so each
        // load must replace the state of the last.
        form->thesaurus().load({where});
        QTRY_VERIFY(!form->Thesaurus1->isEnabled());
        // In the second round the command is greyed already, so the wait above ends at once. It is
        // the changed reason that shows the new load is done.
        QTRY_VERIFY2(form->Thesaurus1->statusTip().contains(why),
                     qPrintable(form->Thesaurus1->statusTip()));
        form->RichEdit1->insertPlainText(QStringLiteral(" schön"));
        form->RichEdit1->openContextMenuAtCaret();
        QMenu* synonyms = synonymsIn(openMenu());
        // The submenu is still there but cannot be opened, and it gives the same reason as the
        // command.
        QVERIFY(synonyms && !synonyms->menuAction()->isEnabled());
        QVERIFY(synonyms->menuAction()->statusTip().contains(why));
        QApplication::activePopupWidget()->close();
        QTest::keyClick(form->RichEdit1, Qt::Key_F7, Qt::ControlModifier);
        // The shortcut must do nothing, so no dialog has even been created.
        QVERIFY(!form->findChild<bookwindow::ThesaurusDialog*>());
    }
    // One word from each round: the editor took text both times.
    QVERIFY(form->RichEdit1->toPlainText().endsWith(QStringLiteral("schön schön")));
}

void TestThesaurus::theDialogLooksUpAndReplacesBesideTheWord()
{
    form->setGeometry(100, 100, 736, 640);
    form->RichEdit1->insertPlainText(QStringLiteral("Ein schön"));
    QTest::keyClick(form->RichEdit1, Qt::Key_F7, Qt::ControlModifier);
    auto* dialog = form->findChild<bookwindow::ThesaurusDialog*>();
    // It must not be modal, as the player goes on writing while it is open.
    QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
    QCOMPARE(dialog->wordField()->text(), QStringLiteral("schön"));
    // Never over the word it serves.
    QTextCursor word(form->RichEdit1->document());
    // The start of "schön", after "Ein" and a blank.
    word.setPosition(4);
    const QRect rect = form->RichEdit1->cursorRect(word);
    // The caret's rectangle is relative to the viewport, the dialog's frame to the screen; they
    // can be compared only after this conversion.
    const QRect onScreen(form->RichEdit1->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    QVERIFY(!dialog->frameGeometry().intersects(onScreen));
    // A double-click on a word looks it up in turn; Ersetzen puts the chosen word in.
    QTreeWidget* meanings = dialog->meanings();
    QList<QTreeWidgetItem*> found =
        meanings->findItems(QStringLiteral("hübsch"), Qt::MatchContains);
    QVERIFY(!found.isEmpty());
    // The signal is sent directly, in place of a real double-click.
    emit meanings->itemDoubleClicked(found.first(), 0);
    QCOMPARE(dialog->wordField()->text(), QStringLiteral("hübsch"));
    dialog->wordField()->setText(QStringLiteral("schön"));
    QTest::keyClick(dialog->wordField(), Qt::Key_Return);
    // Looked up, and nothing replaced yet.
    QVERIFY(dialog->isVisible());
    // The one step is the text inserted at the start.
    QCOMPARE(form->RichEdit1->document()->availableUndoSteps(), 1);
    // Searched again, since the items found before may not have outlived the lookups in between.
    found = meanings->findItems(QStringLiteral("erfreulich"), Qt::MatchContains);
    QVERIFY(!found.isEmpty());
    meanings->setCurrentItem(found.first());
    QVERIFY(dialog->replaceButton()->isEnabled());
    // The player writes on before the word: the dialog follows it.
    QTextCursor before(form->RichEdit1->document());
    // Moves the word from position 4 to 9. A dialog that kept the bare number would replace the
    // wrong letters.
    before.insertText(QStringLiteral("Noch "));
    dialog->replaceButton()->click();
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Noch Ein erfreulich"));
    // Hidden but not destroyed: the same dialog is used again below.
    QVERIFY(!dialog->isVisible());

    // Its word gone, another of the same letters at its old place is never replaced.
    form->RichEdit1->setPlainText(QStringLiteral("schön und schön"));
    QTextCursor first(form->RichEdit1->document());
    form->RichEdit1->setTextCursor(first);
    QTest::keyClick(form->RichEdit1, Qt::Key_F7, Qt::ControlModifier);
    QVERIFY(dialog->isVisible());
    // Selects "schön und ", ten characters, so that the second "schön" moves to position 0, where
    // the first one was.
    first.setPosition(10, QTextCursor::KeepAnchor);
    first.removeSelectedText();
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("schön"));
    found = meanings->findItems(QStringLiteral("erfreulich"), Qt::MatchContains);
    QVERIFY(!found.isEmpty());
    meanings->setCurrentItem(found.first());
    dialog->replaceButton()->click();
    // The letters match, but the word the dialog was opened for is gone, so the click must change
    // nothing.
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("schön"));
    dialog->close();
}

void TestThesaurus::theStatusLineCountsTheWordsAfterAPause()
{
    QCOMPARE(form->WordsPanel->text(), QStringLiteral("0 Wörter"));
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Ein"));
    // The count follows after a pause, hence the polling; one word takes the singular.
    QTRY_COMPARE(form->WordsPanel->text(), QStringLiteral("1 Wort"));
    // Each of the 1234 letters becomes "a" and a blank, which gives 1234 words and needs the
    // German thousands point.
    form->RichEdit1->setPlainText(QString(1234, u'x').replace(u'x', QStringLiteral("a ")));
    QTRY_COMPARE(form->WordsPanel->text(), QStringLiteral("1.234 Wörter"));
    // What "Statistik" tells.
    form->RichEdit1->setPlainText(QStringLiteral("Zwei Wörter\n\nund drei"));
    // The paragraphs have 11 and 8 characters, together 19; less one blank in each, 17. The empty
    // paragraph between them is not counted, nor are the line breaks.
    const QString told = bookwindow::statisticsText(form->RichEdit1->document());
    QVERIFY2(told.contains(QStringLiteral("Wörter: 4")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("(mit Leerzeichen): 19")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("(ohne Leerzeichen): 17")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Absätze: 2")), qPrintable(told));
    // The expected length comes from a real export, so the statistics must count the markup just
    // as it is written.
    const qsizetype markup = exported(*form).size();
    QVERIFY2(told.contains(QStringLiteral("Quelltext: %1 Zeichen").arg(markup)), qPrintable(told));
}

BUCH_TEST_MAIN(TestThesaurus)
#include "tst_thesaurus.moc"
