/*
 * Checks the history of a book in three layers: compare on two lists of lines, thinned on a list
 * of Fassung values, and Shelf with its files on disk. Times are not taken from the clock but
 * counted from m_now and passed in, so ages and weekdays are the same on every run. The shelves
 * lie in the user data folder in Qt's test mode, and init empties them before each test, as the
 * tests use fixed book paths and would otherwise meet what an earlier run left there.
 */
#include "book/markup.h"
#include "history/comparison.h"
#include "history/shelf.h"
#include "history/thinning.h"
#include "support/small_disk.h"
#include "userfiles/private_file.h"
#include "userfiles/user_data.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace history;
using book::markup::Line;
using PieceKind = Piece::Kind;
using ParagraphKind = ComparedParagraph::Kind;

namespace {

// Makes one paragraph for compare. One without words keeps the formats a new Line has, so colour,
// alignment and face passed with an empty text are ignored.
Line text(const QString& words, book::TColor colour = book::clBlack,
          book::TAlignment alignment = book::taLeftJustify, book::Face face = book::initialFace)
{
    Line line;
    line.empty = words.isEmpty();
    line.text = words;
    if (!line.empty) {
        line.colour = colour;
        line.alignment = alignment;
        line.face = face;
    }
    return line;
}

// Gives the bytes of a whole book with plain formatting, each paragraph ended by "\r\n". The tests
// store these and compare them byte for byte with what the shelf returns.
QByteArray markupOf(const QStringList& paragraphs)
{
    QByteArray bytes;
    for (const QString& paragraph : paragraphs)
        bytes += book::markup::line(paragraph, u"Magic Cards", book::taLeftJustify, book::clBlack)
                     .toUtf8() +
                 "\r\n";
    return bytes;
}

// The compare as a line a reader can check: "=" kept, "+" inserted, "-" deleted, "~" a
// changed paragraph with its pieces in brackets and its formats after a bar.
QString shown(const Comparison& comparison)
{
    QStringList paragraphs;
    for (const ComparedParagraph& p : comparison.paragraphs) {
        QString line;
        switch (p.kind) {
        case ParagraphKind::Same:
            // value(0) gives an empty piece where the list has none, so an empty paragraph shows
            // as its sign alone.
            line = u'=' + p.pieces.value(0).text;
            break;
        case ParagraphKind::Inserted:
            line = u'+' + p.pieces.value(0).text;
            break;
        case ParagraphKind::Deleted:
            line = u'-' + p.pieces.value(0).text;
            break;
        case ParagraphKind::Changed:
            line = u'~';
            // Pieces are printed in the order compare gives them, so the expected strings also fix
            // that a deleted word comes before the one replacing it.
            for (const Piece& piece : p.pieces)
                line += piece.kind == PieceKind::Same ? piece.text
                        : piece.kind == PieceKind::Inserted
                            ? QStringLiteral("[+") + piece.text + u']'
                            : QStringLiteral("[-") + piece.text + u']';
            // The formats are present only where they differ. For the face just the fact is shown;
            // colour and alignment show old and new value.
            if (p.face)
                line += u"|face";
            // Colours are written in hexadecimal, black to red as 0>ff.
            if (p.colour)
                line += QStringLiteral("|colour %1>%2")
                            .arg(p.colour->first, 0, 16)
                            .arg(p.colour->second, 0, 16);
            if (p.alignment)
                line += QStringLiteral("|align %1>%2")
                            .arg(int(p.alignment->first))
                            .arg(int(p.alignment->second));
        }
        paragraphs << line;
    }
    return paragraphs.join(u" / ");
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test and moves the standard paths to test folders; without it
    // init would delete the user's own history.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();

    void comparesWordsAndFormats_data();
    void comparesWordsAndFormats();
    void comparesTheLongBook();
    void thinsOnATableOfTimes_data();
    void thinsOnATableOfTimes();
    void savesCloseTogetherMerge();
    void theFileIsKeptOnceBeforeItIsOverwritten();
    void aDamagedIndexOrMarkupIsListedAndKept();
    void aMovedBookTakesItsFassungenAlong();
    void aFullDiskKeepsWhatWasThere();

private:
    // A Friday at noon in UTC. The day and week limits in the thinning table are worked out from
    // it, so another date would change which entries are expected to go.
    QDateTime m_now = QDateTime(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC);
};

void TestHistory::init()
{
    QDir(userfiles::userDataPath(shelvesFolder)).removeRecursively();
}

void TestHistory::comparesWordsAndFormats_data()
{
    QTest::addColumn<QList<Line>>("older");
    QTest::addColumn<QList<Line>>("newer");
    QTest::addColumn<QString>("expected");
    const Line one = text(QStringLiteral("Der Drache schläft."));
    const Line two = text(QStringLiteral("Am Morgen erwacht er."));
    const Line three = text(QStringLiteral("Dann fliegt er fort."));
    QTest::newRow("nothing changed")
        << QList{one, two} << QList{one, two} << "=Der Drache schläft. / =Am Morgen erwacht er.";
    // The inserted piece takes the space after the word with it, so that leaving it out gives back
    // the old sentence exactly.
    QTest::newRow("a word inserted")
        << QList{one} << QList{text(QStringLiteral("Der rote Drache schläft."))}
        << "~Der [+rote ]Drache schläft.";
    QTest::newRow("a word deleted and one replaced")
        << QList{two} << QList{text(QStringLiteral("Am Abend erwacht."))}
        << "~Am [-Morgen][+Abend] erwacht[- er].";
    QTest::newRow("a paragraph inserted and one deleted")
        << QList{one, two} << QList{two, three}
        << "-Der Drache schläft. / =Am Morgen erwacht er. / +Dann fliegt er fort.";
    // There is no kind for a moved paragraph: it is deleted at its old place and inserted at the
    // new one, and so counts as two changes.
    QTest::newRow("a paragraph moved")
        << QList{one, two, three} << QList{two, three, one}
        << "-Der Drache schläft. / =Am Morgen erwacht er. / =Dann fliegt er fort. / "
           "+Der Drache schläft.";
    QTest::newRow("a colour changed")
        << QList{one} << QList{text(one.text, book::clRed)} << "~Der Drache schläft.|colour 0>ff";
    // Words and formats may change together in one paragraph. In the alignment, 0 is left and 2 is
    // centred.
    QTest::newRow("a face and an alignment changed, and a word")
        << QList{one}
        << QList{text(QStringLiteral("Der Drache wacht."), book::clBlack, book::taCenter,
                      book::Face::Ostrelan)}
        << "~Der Drache [-schläft][+wacht].|face|align 0>2";
    QTest::newRow("an empty book against one")
        << QList<Line>{} << QList{one} << "+Der Drache schläft.";
    // The second paragraph is empty and still gets an entry of its own, shown as the lone "-" at
    // the end.
    QTest::newRow("a book emptied")
        << QList{one, text({})} << QList<Line>{} << "-Der Drache schläft. / -";
    // The two emoji are surrogate pairs with the same first half. A comparison by single UTF-16
    // units would keep that half and cut the characters apart.
    QTest::newRow("an emoji replaced by another")
        << QList{text(QStringLiteral("Ja 😀"))} << QList{text(QStringLiteral("Ja 😁"))}
        << "~Ja [-😀][+😁]";
}

void TestHistory::comparesWordsAndFormats()
{
    QFETCH(QList<Line>, older);
    QFETCH(QList<Line>, newer);
    QFETCH(QString, expected);
    const Comparison comparison = compare(older, newer);
    QCOMPARE(shown(comparison), expected);
    // The count must agree with the list: one for each paragraph that is not Same, however many
    // pieces or formats changed in it.
    QCOMPARE(
        comparison.changes,
        std::count_if(comparison.paragraphs.cbegin(), comparison.paragraphs.cend(),
                      [](const ComparedParagraph& p) { return p.kind != ParagraphKind::Same; }));
}

void TestHistory::comparesTheLongBook()
{
    // Thousands of paragraphs, a few changed far apart: found, and nothing else.
    QList<Line> older;
    for (int i = 0; i < 5000; ++i)
        older << text(QStringLiteral("Absatz %1 mit einigen Wörtern darin.").arg(i));
    QList<Line> newer = older;
    // The two edits come before the removal, so 10 and 4000 are places in the older book as well.
    newer[10].text.replace(QStringLiteral("einigen"), QStringLiteral("vielen"));
    newer[4000].colour = book::clBlue;
    newer.removeAt(2500);
    const Comparison comparison = compare(older, newer);
    QCOMPARE(comparison.changes, 3);
    // The newer book has 4999 paragraphs, and the deleted one keeps an entry in the result.
    QCOMPARE(comparison.paragraphs.size(), 5000);
    // Everything before it is matched one to one, so the deleted paragraph is found at its old
    // place.
    QCOMPARE(comparison.paragraphs.at(2500).kind, ParagraphKind::Deleted);
}

void TestHistory::thinsOnATableOfTimes_data()
{
    QTest::addColumn<QList<qint64>>("hoursOld"); // automatic ones, newest first
    QTest::addColumn<QList<qint64>>("gone");     // their places in that list
    QTest::newRow("the last day all") << QList<qint64>{0, 1, 5, 23} << QList<qint64>{};
    // Counted back from noon, 30, 31 and 34 hours all fall on the day before, at 6, 5 and 2
    // o'clock. The newest of them stays and places 2 and 3 go; 60 hours is midnight at the start
    // of the day before that, and stays as the only one of its day.
    QTest::newRow("one a day after that")
        << QList<qint64>{0, 30, 31, 34, 60} << QList<qint64>{2, 3};
    // 40 days before that Friday is a Sunday: the three days before it are of its week.
    QTest::newRow("one a week after thirty days")
        << QList<qint64>{0, 24 * 40, 24 * 41, 24 * 42, 24 * 43, 24 * 100} << QList<qint64>{2, 3, 4};
}

void TestHistory::thinsOnATableOfTimes()
{
    QFETCH(QList<qint64>, hoursOld);
    QFETCH(QList<qint64>, gone);
    QList<Fassung> fassungen;
    // The id is the place in the list, so the ids that thinned returns can be compared directly
    // with the places in the table.
    for (qsizetype i = 0; i < hoursOld.size(); ++i)
        fassungen.append({QString::number(i),
                          m_now.addSecs(-hoursOld.at(i) * 3600),
                          Kind::Saved,
                          {},
                          0,
                          0,
                          100,
                          {},
                          false});
    // A named one and an unreadable one, older than all, stay whatever their age.
    fassungen.append({QStringLiteral("named"),
                      m_now.addDays(-400),
                      Kind::Named,
                      QStringLiteral("Vor dem Umbau"),
                      0,
                      0,
                      100,
                      {},
                      false});
    // Its kind is Saved, like those that may be thinned, so it is the last field, unreadable, that
    // has to keep it.
    fassungen.append(
        {QStringLiteral("damaged"), m_now.addDays(-400), Kind::Saved, {}, 0, 0, 100, {}, true});
    QStringList expected;
    for (qint64 at : gone)
        expected << QString::number(at);
    QStringList actual = thinned(fassungen, m_now);
    // Sorted because only the choice matters here, not the order in which the ids are returned.
    actual.sort();
    QCOMPARE(actual, expected);
}

// The saves come at 0, 4, 20 and 25 seconds, with a named one at 21. The second takes the place of
// the first, the third is 16 seconds later and stands alone, and the last takes the place of the
// third. That leaves three, listed newest first.
void TestHistory::savesCloseTogetherMerge()
{
    Shelf shelf(Shelf::folderOf(QStringLiteral("/tmp/Eins.buch")));
    QVERIFY(!shelf.keep(markupOf({"Eins"}), Kind::Saved, {}, m_now).fault.failed());
    QVERIFY(!shelf.keep(markupOf({"Zwei"}), Kind::Saved, {}, m_now.addSecs(4)).fault.failed());
    QVERIFY(!shelf.keep(markupOf({"Drei"}), Kind::Saved, {}, m_now.addSecs(20)).fault.failed());
    QVERIFY(!shelf
                 .keep(markupOf({"Vier"}), Kind::Named, QStringLiteral("Vor dem Umbau"),
                       m_now.addSecs(21))
                 .fault.failed());
    // A named one between two saves does not part them, and stays.
    QVERIFY(!shelf.keep(markupOf({"Fünf"}), Kind::Saved, {}, m_now.addSecs(25)).fault.failed());
    const QList<Fassung> fassungen = shelf.list();
    QCOMPARE(fassungen.size(), 3);
    QCOMPARE(fassungen.at(0).words, 1);
    // After a merge it is the later text that remains.
    QCOMPARE(shelf.markup(fassungen.at(0).id), markupOf({"Fünf"}));
    QCOMPARE(fassungen.at(1).name, QStringLiteral("Vor dem Umbau"));
    QCOMPARE(shelf.markup(fassungen.at(2).id), markupOf({"Zwei"}));
    // Kept across runs: a new shelf of the same book reads the same.
    const QList<Fassung> again =
        Shelf(Shelf::folderOf(QStringLiteral("/tmp/../tmp/Eins.buch"))).list();
    // The path with ".." in it leads to the same folder, so one book does not get two shelves.
    QCOMPARE(again.size(), 3);
    QCOMPARE(again.at(1).kind, Kind::Named);
}

void TestHistory::theFileIsKeptOnceBeforeItIsOverwritten()
{
    Shelf shelf(Shelf::folderOf(QStringLiteral("/tmp/Alt.buch")));
    const QByteArray old = markupOf({"Das alte Buch"});
    QVERIFY(!shelf.keepUnlessKept(old, Kind::BeforeOverwrite, m_now).fault.failed());
    QVERIFY(!shelf.keep(markupOf({"Neu"}), Kind::Saved, {}, m_now.addSecs(1)).fault.failed());
    // The newest entry is "Neu" by now, so comparing with that alone would store the old book
    // again. The empty id says that nothing was written.
    QVERIFY(shelf.keepUnlessKept(old, Kind::BeforeOverwrite, m_now.addSecs(60)).id.isEmpty());
    QCOMPARE(shelf.list().size(), 2);
    QCOMPARE(shelf.list().last().kind, Kind::BeforeOverwrite);
}

void TestHistory::aDamagedIndexOrMarkupIsListedAndKept()
{
    Shelf shelf(Shelf::folderOf(QStringLiteral("/tmp/Kaputt.buch")));
    QStringList ids;
    // These lie 40, 39 and 38 days back, old enough to be thinned by the saves that follow, while
    // the two damaged ones were named by hand.
    for (int i = 0; i < 3; ++i)
        ids << shelf.keep(markupOf({QString::number(i)}), Kind::Saved, {}, m_now.addDays(-40 + i))
                   .id;
    // One index damaged, one markup gone, each of another Fassung kept by hand.
    const auto damagedIndex =
        shelf.keep(markupOf({"a"}), Kind::Named, QStringLiteral("A"), m_now.addSecs(-100));
    const auto lostMarkup =
        shelf.keep(markupOf({"b"}), Kind::Named, QStringLiteral("B"), m_now.addSecs(-50));
    QFile index(QDir(shelf.folder()).filePath(damagedIndex.id + QStringLiteral(".json")));
    // Truncated first, so that nothing of the valid index is left behind the broken text.
    QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write("{ kaputt");
    index.close();
    // The opposite damage: the index stays and the markup it belongs to is gone.
    QVERIFY(QFile::remove(shelf.markupPath(lostMarkup.id)));
    // Many saves later, thinning lets neither go.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!shelf
                     .keep(markupOf({QStringLiteral("neu %1").arg(i)}), Kind::Saved, {},
                           m_now.addDays(50 + i * 10))
                     .fault.failed());
    const QList<Fassung> fassungen = shelf.list();
    QStringList unreadable;
    for (const Fassung& f : fassungen)
        if (f.unreadable)
            unreadable << f.id;
    // After sorting, the earlier of the two is expected first, so the ids have to sort in the
    // order of their times.
    unreadable.sort();
    QCOMPARE(unreadable, (QStringList{damagedIndex.id, lostMarkup.id}));
    // Listing alone is not enough: the broken index file itself must still be on the disk.
    QVERIFY(QFileInfo::exists(index.fileName()));
    QVERIFY(shelf.markup(fassungen.at(0).id).has_value());
}

void TestHistory::aMovedBookTakesItsFassungenAlong()
{
    Shelf shelf(Shelf::folderWithoutFile());
    QVERIFY(!shelf.keep(markupOf({"Entwurf"}), Kind::Named, QStringLiteral("Erster Einfall"), m_now)
                 .fault.failed());
    // The target already has a Fassung of exactly the same time, so the move has to bring two
    // together without one overwriting the other.
    Shelf target(Shelf::folderOf(QStringLiteral("/tmp/Ziel.buch")));
    QVERIFY(!target.keep(markupOf({"Ziel"}), Kind::Saved, {}, m_now).fault.failed());
    // Read before the move, so that the check below looks at the old folder whatever the shelf
    // answers afterwards.
    const QString from = shelf.folder();
    QVERIFY(!shelf.moveTo(target.folder()).failed());
    QVERIFY(!QFileInfo::exists(from));
    const QList<Fassung> fassungen = target.list();
    QCOMPARE(fassungen.size(), 2); // the same time, and neither lost
    QCOMPARE(fassungen.at(0).unreadable || fassungen.at(1).unreadable, false);
}

void TestHistory::aFullDiskKeepsWhatWasThere()
{
    Shelf shelf(Shelf::folderOf(QStringLiteral("/tmp/Voll.buch")));
    // The folder must exist first, because the small file system is mounted on it.
    QVERIFY(!userfiles::makeFolder(shelf.folder()).failed());
    const SmallDisk disk(shelf.folder(), 32);
    if (!disk.mounted())
        QSKIP("a small file system is mounted only as the administrator on Linux");
    QVERIFY(!shelf.keep(markupOf({"Gut"}), Kind::Saved, {}, m_now).fault.failed());
    // Filled only after one good save, so that there is something to lose when the next one fails.
    QVERIFY(disk.fill());
    const Shelf::Kept kept =
        shelf.keep(markupOf({QString(4000, u'x')}), Kind::Saved, {}, m_now.addSecs(60));
    QCOMPARE(kept.fault.cause, userfiles::WriteCause::DiskFull);
    const QList<Fassung> fassungen = shelf.list();
    // The failed save must not show up as an entry, not even as an unreadable one.
    QCOMPARE(fassungen.size(), 1);
    QCOMPARE(shelf.markup(fassungen.at(0).id), markupOf({"Gut"}));
}

// These tests open no window, so they run without a GUI application and need no display.
QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
