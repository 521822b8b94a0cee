// Words as the spelling sees them, without a window: which words of a paragraph are checked,
// the forms German writes a known word in (on a dictionary of the test's own), and the
// checker, its marks and its suggestions on the system's German dictionary.
#include "book/word_characters.h"
#include "book/word_count.h"
#include "spelling/dictionary.h"
#include "spelling/hunspell_speller.h"
#include "spelling/marks.h"
#include "spelling/spell_checker.h"
#include "spelling/word_forms.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <random>

using spelling::SpellChecker;
using spelling::Word;

namespace {

// Null when no dictionary is found. The caller owns the speller and hands it to a SpellChecker, so
// each test opens one of its own and shares no state with the others.
std::unique_ptr<spelling::Speller> germanSpeller()
{
    const auto dictionary = spelling::germanDictionary(QLocale(QLocale::German, QLocale::Germany),
                                                       spelling::dictionaryFolders());
    return dictionary ? spelling::HunspellSpeller::open(*dictionary) : nullptr;
}

// Words carry only a start and a length, so the paragraph must be the very text they were worked
// out from. toString copies the letters, so the list does not depend on the view afterwards.
QStringList wordsOf(QStringView paragraph, const QList<Word>& words)
{
    QStringList texts;
    for (const Word& word : words)
        texts << paragraph.mid(word.start, word.length).toString();
    return texts;
}

// Knows every word without a 'q': quick, and any edit can make or mend a misspelling.
class NoQSpeller : public spelling::Speller {
public:
    // The test is case-sensitive and looks at nothing else: "bq" is unknown, "Ende" is known.
    bool knows(const QString& word) override { return !word.contains(u'q'); }
    QStringList suggestions(const QString&) override { return {}; }
};

// A dictionary of a few words that, as Hunspell does, knows each with a capital first
// letter too.
spelling::Knows dictionaryOf(const QStringList& words)
{
    // The set is held by the returned function itself, so it outlives the list passed in.
    return [known = QSet<QString>(words.cbegin(), words.cend())](const QString& word) {
        // Only the first letter is lowered: "Wie" is found through "wie", but "HAUS" would become
        // "hAUS" and stay unknown, so capitals have to be resolved by the code under test. The
        // check for an empty word comes first because front() needs a letter to return.
        return known.contains(word) || (!word.isEmpty() && word.front().isUpper() &&
                                        known.contains(word.front().toLower() + word.mid(1)));
    };
}

} // namespace

// Qt Test runs initTestCase first and then the test slots in the order declared, calling each one
// once for every row its _data slot adds. The private slots are found by name, so a data slot must
// be called exactly like its test with _data added.
class TestWords : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void theBooksWords_data();
    void theBooksWords();
    void checkedWords_data();
    void checkedWords();
    void wordForms_data();
    void wordForms();
    void words_data();
    void words();
    void marksFollowEditsAsAFreshCheckWould();
    void suggestionsThatHelp_data();
    void suggestionsThatHelp();
    void noFalseMarksOnRealGermanProse();
    void ownNamesTakeTheirGenitive();
    void aWordSplitInTwoIsSuggestedLast();
};

// A failure here stops the whole run. Without a dictionary the later tests would fail one by one
// with messages that hide the cause.
void TestWords::initTestCase()
{
    if (!germanSpeller())
        QFAIL("no German Hunspell dictionary in /usr/share/hunspell (hunspell-de-de)");
}

// One rule for what a word is: the count, the thesaurus and the file's proposed name take
// these words as they are, spelling checks them with its own few differences.
void TestWords::theBooksWords_data()
{
    // Column names and types must match the QFETCH calls of the test, since they are looked up by
    // name at run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // The typed parameters let rows be written with braces: {} becomes an empty text or an empty
    // list, which the << of a test row could not take.
    const auto row = [](const char* name, const QString& text, const QStringList& words) {
        QTest::newRow(name) << text << words;
    };
    row("empty", {}, {});
    row("spaces and punctuation only", QStringLiteral("  … – !? "), {});
    row("plain", QStringLiteral("Der Drache schläft."), {"Der", "Drache", "schläft"});
    // A hyphen belongs to the word only between letters: "Haus-" gives "Haus", while "Baum-Haus"
    // stays one word, with the non-breaking hyphen U+2011 too.
    row("hyphenated", QStringLiteral("Baum-Haus und Haus- und Hof, Baum\u2011Haus"),
        {"Baum-Haus", "und", "Haus", "und", "Hof", QStringLiteral("Baum\u2011Haus")});
    // The apostrophe in front of "ne" falls away; those inside a word stay, straight or
    // typographic.
    row("apostrophes", QStringLiteral("geht's, wie’s ’ne Frau"), {"geht's", "wie’s", "ne", "Frau"});
    // A point or comma between digits holds the number together, so "1.234" is one word, while the
    // point after "7" ends it.
    row("numbers", QStringLiteral("1.234 Münzen, 3,5 Pfund, 7. Tag"),
        {"1.234", "Münzen", "3,5", "Pfund", "7", "Tag"});
    // Neither character breaks the word, and both remain in the text of the run, so the expected
    // words contain them.
    row("a soft hyphen and a combining mark", QStringLiteral("Dra\u00ADche Cafe\u0301"),
        {QStringLiteral("Dra\u00ADche"), QStringLiteral("Cafe\u0301")});
    row("paragraphs", QStringLiteral("eins\u2029zwei\u2029\u2029drei"), {"eins", "zwei", "drei"});
    // U+1D49C is a letter stored as two UTF-16 units, so its run has length 2; reading unit by
    // unit would miss it. The emoji is stored the same way but is no letter.
    row("a letter outside the basic plane", QStringLiteral("\U0001D49C und \U0001F600"),
        {QStringLiteral("\U0001D49C"), "und"});
    // Tags are markup: no word is counted, checked or looked up inside them.
    row("the image tag", QStringLiteral("Ein <IMG src=\"test\"> Bild"), {"Ein", "Bild"});
    row("a tag typed by hand", QStringLiteral("<b>fett</b> und"), {"fett", "und"});
    // "vier" is left out: a '<' with a '>' later in the same paragraph encloses a tag, even with
    // spaces inside the brackets.
    row("a '<' that closes nothing", QStringLiteral("drei < vier > zwei"), {"drei", "zwei"});
    // The paragraph separator stands between '<' and '>', so there is no tag and all four letters
    // count. Single letters are words here, unlike in the spelling's own selection.
    row("a '<' closed on no line of its own", QStringLiteral("a <b\u2029c> d"),
        {"a", "b", "c", "d"});
    row("a '>' alone", QStringLiteral("eins > zwei"), {"eins", "zwei"});
}

// Runs three ways of reading the same text against one expected list: the walk over all words, the
// count, and the lookup at a position. They must agree, or the count shown and the word looked up
// would follow different rules.
void TestWords::theBooksWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QStringList found;
    book::forEachWord(text, [&](book::WordRun run) { found << text.mid(run.start, run.length); });
    QCOMPARE(found, words);
    QCOMPARE(book::wordCount(text), words.size());
    // The word at a place is the word there, and none between words or inside a tag.
    for (qsizetype at = 0; at <= text.size(); ++at) {
        // The loop includes text.size(), the place behind the last character where a cursor can
        // stand; asking there must work as well, also for the empty text, where it is the only
        // place.
        const std::optional<book::WordRun> word = book::wordAt(text, at);
        if (word)
            QVERIFY2(words.contains(text.mid(word->start, word->length)),
                     qPrintable(QString::number(at)));
    }
    // Of the rows, only the image tag contains "test"; elsewhere indexOf gives -1 and the check is
    // passed over. One further on lies between two letters of the attribute's value, where a
    // lookup that ignored tags would find a word.
    if (const qsizetype tag = text.indexOf(QStringLiteral("test")); tag >= 0)
        QVERIFY(!book::wordAt(text, tag + 1));
}

void TestWords::checkedWords_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("compounds and elisions")
        << QStringLiteral("Drachen-Ei, geht's so’n") << QStringList{"Drachen-Ei", "geht's", "so’n"};
    // The hyphen of a suspended stem stays with the word here, whereas the book's words drop it.
    // Spelling needs it to tell a stem from a whole word.
    QTest::newRow("suspended stems")
        << QStringLiteral("Schul- und -aufgaben") << QStringList{"Schul-", "und", "-aufgaben"};
    // A digit breaks up the compound: the part holding it is left out and the others are checked
    // singly, so "MP3-Player" gives "Player" and "3D" gives nothing. Without digits, "Drachen-Ei"
    // is checked as a whole.
    QTest::newRow("runs with digits") << QStringLiteral("2-Zimmer-Wohnung, MP3-Player, 3D")
                                      << QStringList{"Zimmer", "Wohnung", "Player"};
    QTest::newRow("joiners inside, tags and letters left out")
        << QStringLiteral("Zau\u00ADber <img src=x> a b") << QStringList{"Zau\u00ADber"};
}

void TestWords::checkedWords()
{
    QFETCH(QString, paragraph);
    QFETCH(QStringList, words);
    // Comparing texts rather than positions still catches a wrong start or length, since the
    // cut-out word would differ.
    QCOMPARE(wordsOf(paragraph, spelling::checkedWords(paragraph)), words);
}

void TestWords::wordForms_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("as it stands") << "Haus" << true;
    QTest::newRow("unknown") << "Drahce" << false;
    QTest::newRow("'s after a verb") << "gibt's" << true;
    QTest::newRow("'s after a capitalised pronoun") << "Wie's" << true;
    // The dictionary of this test knows "auf" and "Haus", so this row and the next show that a
    // known stem is not enough: the 's is taken after some words only.
    QTest::newRow("'s after a preposition") << "auf's" << false;
    QTest::newRow("'s after a noun") << "Haus's" << false;
    QTest::newRow("a letter left of a word") << "so'n" << true;
    QTest::newRow("an elision of an unknown word") << "Drahc'n" << false;
    // The dictionary holds "Aufgaben" with a capital and does not find "aufgaben" by itself, so
    // the stem has to be tried capitalised once its hyphen is off.
    QTest::newRow("a suspended stem at the end") << "-aufgaben" << true;
    QTest::newRow("an unknown stem") << "-drahce" << false;
    QTest::newRow("capitals") << "HAUS" << true;
    // The entry is "E-Mail", so lowering everything after the first letter is not enough: "E-mail"
    // would not be found. The letter after the hyphen must keep its capital.
    QTest::newRow("capitals of a hyphenated word") << "E-MAIL" << true;
    // Accepted through the entry "STRASSE", with the capital sharp s read as SS.
    QTest::newRow("a capital sharp s") << QStringLiteral("STRAẞE") << true;
    QTest::newRow("capitals of an unknown word") << "DRAHCE" << false;
    // This row and the next pass through lookupForm first, as the dictionary holds neither
    // typographic apostrophes nor letters built from two characters: u with U+0308 has to become
    // the single ü of "Grüße".
    QTest::newRow("a typographic apostrophe")
        << spelling::lookupForm(QStringLiteral("gibt’s")) << true;
    QTest::newRow("a composed umlaut")
        << spelling::lookupForm(QStringLiteral("Gru\u0308ße")) << true;
}

void TestWords::wordForms()
{
    QFETCH(QString, word);
    QFETCH(bool, accepted);
    const spelling::Knows knows = dictionaryOf(
        {"Haus", "gibt", "wie", "auf", "so", "Aufgaben", "E-Mail", "STRASSE", "Grüße"});
    QCOMPARE(spelling::acceptsWritten(word, knows), accepted);
}

void TestWords::words_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QStringList>("misspelt");
    QTest::newRow("misspellings") << "Der Drahce flog übber den Hof, gestren."
                                  << QStringList{"Drahce", "übber", "gestren"};
    QTest::newRow("umlauts and ß") << "Über die Straße führt ein Fuß gehst Äpfel." << QStringList{};
    QTest::newRow("nouns and compounds")
        << "Der Zauberstab lag im Drachenhort neben dem Drachen-Ei." << QStringList{};
    QTest::newRow("at the start and the end")
        << "Drahce kam gestern, übber" << QStringList{"Drahce", "übber"};
    QTest::newRow("punctuation and quotes")
        << "„Drahce“, rief er: (übber!) \"gestren\"?" << QStringList{"Drahce", "übber", "gestren"};
    QTest::newRow("tags") << R"(<IMG SRC="test.tga" WIDTH="128" HEIGHT="128"> und <Name> <Drahce>)"
                          << QStringList{};
    // With no '>' after it the '<' opens no tag, so the rest of the paragraph is still checked.
    QTest::newRow("an unclosed angle bracket") << "3 < 4 übber" << QStringList{"übber"};
    // "Drahce2" would be a misspelling without its digit; with it, the run is not checked at all.
    QTest::newRow("digits and single letters") << "Seite 12b, Drahce2 und x y" << QStringList{};
    QTest::newRow("abbreviations") << "Gold, Silber usw. und z.B. Kupfer" << QStringList{};
    QTest::newRow("elisions") << QStringLiteral("Gibt's was? Wie's geht, weiß ich; geht’s "
                                                "dir gut, hab's gehört, so'n Glück")
                              << QStringList{};
    QTest::newRow("apostrophes that are no German")
        << QStringLiteral("Auto's, auf's Dach, ins Kino, LKW's")
        << QStringList{"Auto's", "auf's", "LKW's"};
    // The expected word keeps its two-character umlaut: a mark covers the paragraph as written,
    // not the form that was looked up. Positions taken from the looked-up form would be one short
    // after each such letter.
    QTest::newRow("umlauts written as two characters")
        << QStringLiteral("Gru\u0308ße aus Ko\u0308ln, Dra\u0308hce")
        << QStringList{"Dra\u0308hce"};
    QTest::newRow("soft hyphens and joiners inside words")
        << QStringLiteral("Zau\u00ADber\u00ADstab, Hand\u200Dschuh, Dra\u00ADhce")
        << QStringList{"Dra\u00ADhce"};
    QTest::newRow("capitals") << QStringLiteral("STRAẞE, E-MAIL, GRÜSSE, DRAHCE")
                              << QStringList{"DRAHCE"};
    QTest::newRow("suspended stems")
        << "Schul- und Hausaufgaben, Haus- und -aufgaben, Drahc- und" << QStringList{"Drahc-"};
    // Only the faulty part is marked, not the whole "2-Zimmer-Wohnugn".
    QTest::newRow("runs with digits")
        << "2-Zimmer-Wohnugn im 3-Zimmer-Haus, MP3-Player" << QStringList{"Wohnugn"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestWords::words()
{
    QFETCH(QString, paragraph);
    QFETCH(QStringList, misspelt);
    SpellChecker checker;
    QVERIFY(checker.misspelt(paragraph).isEmpty()); // nothing before the dictionary arrives
    // The call above was answered without a dictionary. Had its empty answer been kept, the rows
    // with misspellings would fail at the next comparison.
    checker.setSpeller(germanSpeller());
    QCOMPARE(wordsOf(paragraph, checker.misspelt(paragraph)), misspelt);
    // The answers come again from what was looked up.
    QCOMPARE(wordsOf(paragraph, checker.misspelt(paragraph)), misspelt);
}

void TestWords::marksFollowEditsAsAFreshCheckWould()
{
    // The marks of an edited paragraph are worked out from those before the edit; after
    // every kind of edit they must be what reading the paragraphs afresh gives.
    SpellChecker checker;
    checker.setSpeller(std::make_unique<NoQSpeller>());
    // Declared before the document and so destroyed after it: the connected function below refers
    // to this cache and must not outlive it.
    spelling::MarkCache marks(checker);
    QTextDocument document;
    (void)document.documentLayout(); // without a layout the document tells of no change
    // The connection is direct, so the cache hears of each change while the edit is still being
    // made, and is up to date by the time the blocks are compared.
    QObject::connect(&document, &QTextDocument::contentsChange,
                     [&](int position, int removed, int added) {
                         marks.textChanged(&document, position, removed, added);
                     });
    QTextCursor(&document).insertText(QStringLiteral("qa bq Drachen-Eq geht's q. usw. Ende"));
    // Pieces that change more than the place they land in: a space splits a word, a hyphen or an
    // apostrophe joins two, a '3' turns a word into a run with digits, '<' and '>' can hide or
    // uncover words far away, and "q\nq" makes a new paragraph.
    const QStringList pieces{"q",  "a", "x", " ",     "-",    "'",      ".",
                             "q.", "<", ">", "ab cq", "q\nq", "\u2019", "3"};
    // A fixed seed gives the same edits on every run, so the step named in a failure can be
    // reached again. The remainder is taken by hand below because the standard's distributions may
    // differ between libraries.
    std::mt19937 random(20261216);
    // Gives 0 to n - 1, and 0 when n is 0, where the remainder would otherwise divide by zero.
    const auto below = [&random](int n) { return int(random() % unsigned(std::max(1, n))); };
    for (int step = 0; step < 3000; ++step) {
        // characterCount includes the closing paragraph separator, so one less is the last place a
        // cursor can take. An empty document counts 1 and leaves place 0.
        const int length = document.characterCount() - 1;
        QTextCursor cursor(&document);
        cursor.setPosition(below(length + 1));
        switch (below(4)) {
        case 0: // typing, pasting or splitting
            cursor.insertText(pieces[below(int(pieces.size()))]);
            break;
        case 1: // Delete or Backspace, across paragraph breaks too
            // Selects one to three characters but stops at the end: with length 10 and the cursor
            // at 9, a reach of 12 is cut to 10 and one character goes. At the very end nothing is
            // selected or removed.
            cursor.setPosition(std::min(length, cursor.position() + 1 + below(3)),
                               QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            break;
        case 2: { // a colour: the text stays, the paragraph changes
            cursor.setPosition(std::min(length, cursor.position() + below(6)),
                               QTextCursor::KeepAnchor);
            QTextCharFormat colour;
            colour.setForeground(QColor(below(256), 0, 0));
            cursor.mergeCharFormat(colour);
            break;
        }
        default: // a selection typed over
            cursor.setPosition(std::min(length, cursor.position() + below(8)),
                               QTextCursor::KeepAnchor);
            cursor.insertText(pieces[below(int(pieces.size()))]);
        }
        // About one step in three goes uncompared, so the cache must carry several changes from
        // one reading to the next.
        if (below(3) == 0)
            continue; // two edits before the next repaint
        // All paragraphs are compared, not just the edited one, since an edit may also move, join
        // or split blocks and leave marks with the wrong one.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            if (marks.misspelt(block) != checker.misspelt(text))
                QFAIL(qPrintable(QStringLiteral("step %1: \"%2\" marked %3")
                                     .arg(step)
                                     .arg(text)
                                     .arg(wordsOf(text, marks.misspelt(block)).join(u'|'))));
        }
        // Keeps the fresh checks quick over 3000 steps. Replacing the whole text is also one more
        // change the cache has to follow.
        if (document.characterCount() > 400)
            document.setPlainText(QStringLiteral("q Ende"));
    }
}

void TestWords::suggestionsThatHelp_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("first");
    QTest::newRow("an umlaut forgotten") << "Morder" << QStringLiteral("Mörder");
    QTest::newRow("another") << "Turen" << QStringLiteral("Türen");
    QTest::newRow("ss for ß") << "Strasse" << QStringLiteral("Straße");
    QTest::newRow("letters swapped") << "Drahce"
                                     << "Drache";
}

void TestWords::suggestionsThatHelp()
{
    QFETCH(QString, word);
    QFETCH(QString, first);
    SpellChecker checker;
    checker.setSpeller(germanSpeller());
    const QStringList suggestions = checker.suggestions(word);
    // Must come before first(), which needs a list that is not empty; a failed check leaves the
    // test at once.
    QVERIFY2(!suggestions.isEmpty(), qPrintable(word));
    QCOMPARE(suggestions.first(), first);
    QVERIFY(suggestions.size() <= SpellChecker::maxSuggestions);
    // A suggestion with a hyphen at either end is a piece of a compound and no word to put in the
    // text.
    for (const QString& suggestion : suggestions)
        QVERIFY2(!suggestion.startsWith(u'-') && !suggestion.endsWith(u'-'),
                 qPrintable(suggestion));
}

// On real German prose from a Debian package, no word is marked that the Hunspell command line
// accepts with the same dictionary, but for apostrophes that are no German.
void TestWords::noFalseMarksOnRealGermanProse()
{
    const QString prose = QStringLiteral("/usr/share/games/fortunes/de/");
    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    if (hunspell.isEmpty() || !QFile::exists(prose + QStringLiteral("witze.u8")))
        QSKIP("needs the hunspell command and fortunes-de");
    // Looked up here rather than through germanSpeller because the command line below must be
    // given the same word file.
    const auto dictionary = spelling::germanDictionary(QLocale(QLocale::German, QLocale::Germany),
                                                       spelling::dictionaryFolders());
    QVERIFY(dictionary);
    SpellChecker checker;
    checker.setSpeller(spelling::HunspellSpeller::open(*dictionary));
    qsizetype words = 0;
    QStringList marked;
    for (const char* name : {"witze.u8", "anekdoten.u8", "kinderzitate.u8", "letzteworte.u8"}) {
        QFile file(prose + QLatin1String(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each line is checked as a paragraph, so the positions of its words count from the start
        // of that line.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            words += spelling::checkedWords(line).size();
            for (const Word& word : checker.misspelt(line))
                marked << line.mid(word.start, word.length);
        }
    }
    // Each word on a line of its own; the command line prints back the lines it finds a
    // misspelling in.
    QStringList unique(QSet<QString>(marked.cbegin(), marked.cend()).values());
    // The set drops repeated words but gives them in no fixed order; sorting makes runs
    // comparable.
    unique.sort();
    QProcess cli;
    // The command's -d takes the dictionary's path without its ending, so the four characters of
    // ".dic" are cut off.
    cli.start(hunspell,
              {QStringLiteral("-d"), dictionary->wordFile.chopped(4), QStringLiteral("-L")});
    QVERIFY(cli.waitForStarted());
    cli.write(unique.join(u'\n').toUtf8() + "\n");
    // The command reads until its input ends. Left open, it would never finish and the wait below
    // would run its full two minutes.
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(120000));
    const QStringList rejected = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n');
    QStringList accepted;
    for (const QString& word : std::as_const(unique)) {
        // What the command did not print back, it accepts. Words with either apostrophe are left
        // aside, since the checker is deliberately stricter there, as with "auf's".
        if (!rejected.contains(word) && !word.contains(u'\'') && !word.contains(u'\u2019'))
            accepted << word;
    }
    // The rate is only reported, not tested: 20 marks in 4000 words would read 5.0 a thousand.
    qInfo("%lld words, %lld marked (%.1f a thousand), with %s", qlonglong(words),
          qlonglong(marked.size()), 1000.0 * double(marked.size()) / double(words),
          qPrintable(QFileInfo(dictionary->wordFile).fileName()));
    QCOMPARE(accepted, QStringList());
}

void TestWords::ownNamesTakeTheirGenitive()
{
    SpellChecker checker;
    checker.setSpeller(germanSpeller());
    const QString paragraph = QStringLiteral("Xandorith, Xandoriths Turm, quarzelig, quarzeligs");
    QVERIFY(!checker.addOwnWord(QStringLiteral("Xandorith")).failed());
    QVERIFY(!checker.addOwnWord(QStringLiteral("quarzelig")).failed());
    // A name as the dictionary's names take it; a word in lower case only as it stands.
    QCOMPARE(wordsOf(paragraph, checker.misspelt(paragraph)), QStringList{"quarzeligs"});
    // The name has already been looked up and accepted above, so removing it must also undo those
    // answers, the genitive's included. "quarzelig" remains an own word and stays unmarked.
    QVERIFY(!checker.removeOwnWord(QStringLiteral("Xandorith")).failed());
    QCOMPARE(wordsOf(paragraph, checker.misspelt(paragraph)),
             QStringList({"Xandorith", "Xandoriths", "quarzeligs"}));
}

// Knows every word; suggests what it is given, in that order.
class SuggestingSpeller : public spelling::Speller {
public:
    explicit SuggestingSpeller(QStringList suggestions) : m_suggestions(std::move(suggestions)) {}
    // Refuses just the word the test asks about. All the suggestions pass as known, the one with a
    // space too, so their order alone is at stake.
    bool knows(const QString& word) override { return word != QStringLiteral("Zwergenschmide"); }
    QStringList suggestions(const QString&) override { return m_suggestions; }

private:
    QStringList m_suggestions;
};

void TestWords::aWordSplitInTwoIsSuggestedLast()
{
    SpellChecker checker;
    // The split form is given first on purpose, so passing the list through unchanged would fail.
    // The other two must keep their order, as the speller's own ranking still counts.
    checker.setSpeller(std::make_unique<SuggestingSpeller>(
        QStringList{"Zwergen schmiede", "Zwergenschmiede", "Zwergenschmied"}));
    QCOMPARE(checker.suggestions(QStringLiteral("Zwergenschmide")),
             QStringList({"Zwergenschmiede", "Zwergenschmied", "Zwergen schmiede"}));
}

// Supplies main with the application object that the text document's layout and fonts need. The
// moc output is included after it because the Q_OBJECT class is declared in this source and not in
// a header.
QTEST_MAIN(TestWords)
#include "tst_words.moc"
