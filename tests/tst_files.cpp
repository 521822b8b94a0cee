/*
 * Tests how book files are read, written and watched, without a window. Reading goes from bytes
 * through decodedText() to a book in readBookFile(), which is handed its HTML reader as a
 * function. writeBookFile() puts a new file beside the old one and renames it; where no new file
 * can be made it writes in place, with a copy of the old bytes in the folder `aside` meanwhile.
 * The failure tests hold it to one rule: the old bytes survive, at the book's path or in a copy
 * that the result names. The stamp a save returns is what changedSince() later compares the file
 * with.
 */
#include "book/markup.h"
#include "files/book_file.h"
#include "files/file_text.h"
#include "support/small_disk.h"
#include "surface/html_paste.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

// QTest's columns need a meta type for what they carry. An empty optional in the `text` column
// stands for bytes that must be refused as no text.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A file read as the editor reads it, a page by the paste's HTML reader.
files::OpenedBook readBook(const QString& path)
{
    return files::readBookFile(path, &pastedFromHtml);
}

// The umlaut and the sharp s take two bytes each in UTF-8 and one in code page 1252, the euro sign
// three and one. A wrongly chosen encoding therefore can't give the expected text by chance.
const QString lineA = QStringLiteral(
    R"(<DIV ALIGN="CENTER"><FONT COLOR="FF0000" FACE="Magic Cards">Grüße, €</FONT></DIV><BR>)");
const QString lineB = QStringLiteral(
    R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan">Zweite Seite</FONT></DIV><BR>)");

// Characters up to U+00FF that the tests use have the same number in code page 1252, so the code
// unit is the byte: ü is U+00FC and becomes 0xFC. The euro sign is U+20AC but sits at 0x80 and
// needs its own case. Other characters above U+00FF would be cut to their low byte, so texts
// passed in must keep to this set.
QByteArray windows1252(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += c == QChar(0x20AC) ? '\x80' : char(c.unicode());
    return bytes;
}

// The encoder writes a byte order mark only when asked to. The rows without a mark use a plain
// QStringEncoder instead of this helper.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// Opening with WriteOnly empties an older file of that name. A QVERIFY that fails here leaves only
// this helper: the test is marked as failed but runs on in its caller.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The marker keeps a missing file from passing for an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
}

// Permissions mean nothing to the administrator.
bool permissionsHold()
{
#if defined(Q_OS_UNIX)
    // Root passes the permission checks, so a file without rights would still open and the
    // expected refusal would not come. Where this gives false, the tests that rest on permissions
    // are skipped.
    return ::geteuid() != 0;
#else
    return false;
#endif
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void decodesWhatPlayersHave_data();
    void decodesWhatPlayersHave();
    void opensMarkupInEveryEncodingAndLineEnd_data();
    void opensMarkupInEveryEncodingAndLineEnd();
    void opensOtherTextAsAPasteWould();
    void refusesWhatIsNoBook();
    void savesWholeAndKeepsWhatWasThere();
    void savingFailsWithTheOldFileIntact();
    void savesInAFolderThatTakesNoNewFile();
    void aFullDiskLeavesTheOldFileWhole_data();
    void aFullDiskLeavesTheOldFileWhole();
    void everyFailingStepLeavesTheOldFileWhole_data();
    void everyFailingStepLeavesTheOldFileWhole();
    void tellsAnotherProgramsChangeFromItsOwn();

private:
    // One directory for the whole run, so file names must not clash between tests. Several tests
    // share the folder `beiseite` in it and check that it holds no files, so none may leave a copy
    // there.
    QTemporaryDir m_dir;
};

void TestFiles::decodesWhatPlayersHave_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::optional<QString>>("text");
    // What is said of the encoding: the code page's lines, the first of them, and UTF-16
    // without its mark.
    QTest::addColumn<qsizetype>("codePageLines");
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<bool>("utf16WithoutMark");
    const QString umlauts = QStringLiteral("Grüße aus Ödland, 5 €");
    // The defaults describe bytes whose encoding was certain: no line from the code page and no
    // UTF-16 without its mark.
    const auto row = [](const char* name, const QByteArray& bytes, std::optional<QString> text,
                        qsizetype lines = 0, qsizetype first = 0, bool utf16 = false) {
        QTest::newRow(name) << bytes << text << lines << first << utf16;
    };
    row("UTF-8", umlauts.toUtf8(), umlauts);
    row("UTF-8 with its mark", "\xEF\xBB\xBF" + umlauts.toUtf8(), umlauts);
    row("UTF-16 LE", utf16(umlauts, QStringConverter::Utf16LE), umlauts);
    row("UTF-16 BE", utf16(umlauts, QStringConverter::Utf16BE), umlauts);
    QStringEncoder le(QStringConverter::Utf16LE);
    QStringEncoder be(QStringConverter::Utf16BE);
    row("UTF-16 LE without its mark", le.encode(umlauts), umlauts, 0, 0, true);
    row("UTF-16 BE without its mark", be.encode(umlauts), umlauts, 0, 0, true);
    // The text is a single line, so one line came from the code page and it is the first; lines
    // count from one.
    row("code page 1252", windows1252(umlauts), umlauts, 1, 1);
    // Each line in its own encoding, whatever the line ends.
    const QString three = umlauts + "\r\nzwei " + umlauts + "\ndrei " + umlauts + "\r";
    row("UTF-8 with one line in the code page",
        umlauts.toUtf8() + "\r\nzwei " + windows1252(umlauts) + "\ndrei " + umlauts.toUtf8() + "\r",
        three, 1, 2);
    row("the code page with one line in UTF-8",
        windows1252(umlauts) + "\r\nzwei " + windows1252(umlauts) + "\ndrei " + umlauts.toUtf8() +
            "\r",
        three, 2, 1);
    row("UTF-8 with its mark and a stray byte",
        "\xEF\xBB\xBF" + umlauts.toUtf8() + "\r\r\nzwei " + umlauts.toUtf8() + "\ndrei \xE9",
        umlauts + "\r\r\nzwei " + umlauts + "\ndrei é", 1, 3);
    // The length is given because the text has a NUL inside, where a plain C string would end:
    // four letters, the NUL and four more make 9.
    row("a NUL", QByteArray("Text\0mehr", 9), std::nullopt);
    row("a picture", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"), std::nullopt);
    row("controls everywhere", QByteArray("\x01\x02\x03\x04 abc", 8), std::nullopt);
}

void TestFiles::decodesWhatPlayersHave()
{
    QFETCH(QByteArray, bytes);
    QFETCH(std::optional<QString>, text);
    QFETCH(qsizetype, codePageLines);
    QFETCH(qsizetype, first);
    QFETCH(bool, utf16WithoutMark);
    const std::optional<files::DecodedText> decoded = files::decodedText(bytes);
    // Compared before either is dereferenced. For refused bytes the other columns have no meaning,
    // so the test ends there.
    QCOMPARE(decoded.has_value(), text.has_value());
    if (!decoded)
        return;
    QCOMPARE(decoded->text, *text);
    QCOMPARE(decoded->codePageLines, codePageLines);
    QCOMPARE(decoded->firstCodePageLine, first);
    QCOMPARE(decoded->utf16WithoutMark, utf16WithoutMark);
    // Either sign alone is enough: a line read by the code page, or UTF-16 recognised without a
    // mark, means that the encoding was inferred.
    QCOMPARE(decoded->assumed(), codePageLines > 0 || utf16WithoutMark);
}

void TestFiles::opensMarkupInEveryEncodingAndLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString crlf = lineA + "\r\n<BR>\r\n" + lineB + "\r\n";
    QTest::newRow("as saved") << crlf.toUtf8();
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + crlf.toUtf8();
    QTest::newRow("UTF-16 LE") << utf16(crlf, QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE") << utf16(crlf, QStringConverter::Utf16BE);
    QTest::newRow("code page 1252") << windows1252(crlf);
    QTest::newRow("LF") << QString(lineA + "\n<BR>\n" + lineB + "\n").toUtf8();
    QTest::newRow("CR") << QString(lineA + "\r<BR>\r" + lineB + "\r").toUtf8();
    QTest::newRow("CR CR LF") << QString(lineA + "\r\r\n<BR>\r\r\n" + lineB + "\r\r\n").toUtf8();
    // Together with the other rows this shows that a line end after the last line adds no
    // paragraph: the expected book is the same with and without it.
    QTest::newRow("no last line end") << QString(lineA + "\r\n<BR>\r\n" + lineB).toUtf8();
}

void TestFiles::opensMarkupInEveryEncodingAndLineEnd()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath(QStringLiteral("Die Chronik.buch"));
    write(path, bytes);
    const files::OpenedBook opened = readBook(path);
    QCOMPARE(opened.fault, files::OpenFault::None);
    QCOMPARE(opened.loose.count, 0);
    // The expected book is made from the text itself and not from a file, so each row has to come
    // to the same result whatever its bytes were.
    QCOMPARE(opened.book, *pastedFromMarkup(QString(lineA + "\r\n<BR>\r\n" + lineB)));
    QVERIFY(!opened.imported);
    // Opening must not convert the file: its encoding and line ends stay until the user saves.
    QCOMPARE(contents(path), bytes);
}

void TestFiles::opensOtherTextAsAPasteWould()
{
    const QString text = m_dir.filePath(QStringLiteral("notizen.txt"));
    write(text, "Erste Zeile\r\n\r\nDritte Zeile\r\n");
    files::OpenedBook opened = readBook(text);
    // The line end after the last line is dropped, while the empty line in the middle stays a
    // paragraph. `imported` marks a book made from something other than the editor's markup.
    QCOMPARE(opened.book, pastedFromPlainText(u"Erste Zeile\n\nDritte Zeile"));
    QVERIFY(opened.imported);

    const QString html = m_dir.filePath(QStringLiteral("seite.html"));
    write(html, "<p>Eins</p><p align=center><b>Zwei</b></p>");
    opened = readBook(html);
    QCOMPARE(opened.book, pastedFromHtml(u"<p>Eins</p><p align=center><b>Zwei</b></p>"_qs));
    QVERIFY(opened.imported);

    // Markup with a colour outside the palette and a last line cut short is read line by line.
    const QString loose = m_dir.filePath(QStringLiteral("alt.buch"));
    // A copy of lineB with another colour in place of 000000. It still has its text but is not a
    // line the editor would write.
    QString foreign = lineB;
    foreign.replace(u"000000"_qs, u"008000"_qs);
    write(loose, QString(lineA + "\r\n" + foreign + "\r\n" + lineA.left(30)).toUtf8());
    opened = readBook(loose);
    QCOMPARE(opened.loose.count, 2);
    QCOMPARE(opened.loose.first, 2);
    // The line with the foreign colour keeps its text without the tags, while the cut one stands
    // in the book as it was written, so nothing is lost.
    QCOMPARE(paragraphTexts(opened.book),
             (QStringList{u"Grüße, €"_qs, u"Zweite Seite"_qs, lineA.left(30)}));
    QVERIFY(!opened.imported);
}

void TestFiles::refusesWhatIsNoBook()
{
    const QString picture = m_dir.filePath(QStringLiteral("bild.buch"));
    write(picture, QByteArray::fromHex("ffd8ffe000104a46494600010100"));
    QCOMPARE(readBook(picture).fault, files::OpenFault::NotText);
    QCOMPARE(readBook(m_dir.filePath(QStringLiteral("fehlt.buch"))).fault,
             files::OpenFault::Missing);
    QCOMPARE(readBook(m_dir.path()).fault, files::OpenFault::Folder);
    // Refused by its size before a byte is read.
    const QString huge = m_dir.filePath(QStringLiteral("riesig.buch"));
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte above the limit is the smallest size that must be refused. resize() sets it
        // without the test having to build that much data.
        QVERIFY(file.resize(files::maxBookFileBytes + 1));
    }
    QCOMPARE(readBook(huge).fault, files::OpenFault::TooLarge);
    if (permissionsHold()) {
        const QString locked = m_dir.filePath(QStringLiteral("gesperrt.buch"));
        write(locked, lineA.toUtf8());
        // Only the right to write is left, so the file is found but can't be read. This must be
        // told apart from a missing file.
        QFile::setPermissions(locked, QFile::WriteOwner);
        const files::OpenedBook opened = readBook(locked);
        QCOMPARE(opened.fault, files::OpenFault::Unreadable);
        QVERIFY(!opened.reason.isEmpty());
    }
}

void TestFiles::savesWholeAndKeepsWhatWasThere()
{
    const QByteArray bytes = files::bookFileBytes({lineA, u"<BR>"_qs, lineB});
    // The last line gets its CR LF as well, and no mark is written in front.
    QCOMPARE(bytes, QString(lineA + "\r\n<BR>\r\n" + lineB + "\r\n").toUtf8());
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));

    const QDir folder(m_dir.filePath(QStringLiteral("Meine Bücher")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("Die Chronik.buch"));
    write(path, "alt");
    // A new file that takes the place of the old one starts with rights of its own, so the save
    // has to carry these over.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Read back instead of using the flags above, since Qt also reports the rights of the current
    // user in further flags.
    const QFile::Permissions permissions = QFile::permissions(path);
    files::SavedBook saved = files::writeBookFile(path, bytes, m_dir.filePath(u"beiseite"_qs));
    QCOMPARE(saved.fault, files::SaveFault::None);
    QCOMPARE(contents(path), bytes);
    QCOMPARE(QFile::permissions(path), permissions);
    // Nothing may be left beside the book from the writing.
    QCOMPARE(folder.entryList(QDir::Files), QStringList{u"Die Chronik.buch"_qs});
    files::Stamp stamp = saved.stamp;
    QVERIFY(!files::changedSince(path, stamp));

#if defined(Q_OS_UNIX)
    // A link is saved through to its target, and stays a link.
    const QString link = folder.filePath(QStringLiteral("Verweis.buch"));
    QVERIFY(QFile::link(path, link));
    saved = files::writeBookFile(link, "neu\r\n", m_dir.filePath(u"beiseite"_qs));
    QCOMPARE(saved.fault, files::SaveFault::None);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contents(path), QByteArray("neu\r\n"));
#endif
}

void TestFiles::savingFailsWithTheOldFileIntact()
{
    const QString aside = m_dir.filePath(u"beiseite"_qs);
    // A file that became a folder.
    const QString folder = m_dir.filePath(QStringLiteral("jetzt ein Ordner.buch"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(files::writeBookFile(folder, "x", aside).fault, files::SaveFault::Folder);
    // A folder that has gone.
    const files::SavedBook gone =
        files::writeBookFile(m_dir.filePath(u"weg/Die Chronik.buch"_qs), "x", aside);
    QCOMPARE(gone.fault, files::SaveFault::Failed);
    QVERIFY(gone.failure.failed());
    if (!permissionsHold())
        QSKIP("the administrator may write anywhere");
    // A file without the right to write, in a folder without it.
    const QString locked = m_dir.filePath(QStringLiteral("gesperrt"));
    QVERIFY(QDir().mkpath(locked));
    const QString path = locked + u"/Die Chronik.buch"_qs;
    write(path, "alt");
    // Both rights are taken away, as either one would let the save succeed: the folder's by a new
    // file beside the book, the file's by writing in place.
    QFile::setPermissions(path, QFile::ReadOwner);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const files::SavedBook refused = files::writeBookFile(path, "neu", aside);
    // Given back before any check, since a QCOMPARE that fails leaves the test at once and the
    // temporary directory could not be cleared out of a locked folder.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(refused.fault, files::SaveFault::Failed);
    QCOMPARE(refused.failure.cause, userfiles::WriteCause::NoRight);
    QCOMPARE(contents(path), QByteArray("alt"));
}

void TestFiles::savesInAFolderThatTakesNoNewFile()
{
    if (!permissionsHold())
        QSKIP("the administrator may write anywhere");
    const QString locked = m_dir.filePath(QStringLiteral("synchronisiert"));
    QVERIFY(QDir().mkpath(locked));
    const QString path = locked + u"/Die Chronik.buch"_qs;
    write(path, "alt");
    // The folder can be listed and entered but takes no new entry, while the book in it stays
    // writable. That leaves writing in place as the way to save.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    // Outside the locked folder, so that the copy of the old bytes can be made.
    const QString aside = m_dir.filePath(u"beiseite"_qs);
    const files::SavedBook saved = files::writeBookFile(path, "neu", aside);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(saved.fault, files::SaveFault::None);
    QCOMPARE(contents(path), QByteArray("neu"));
    // The copy of the old file went once the new one was written.
    QVERIFY(QDir(aside).entryList(QDir::Files).isEmpty());
}

void TestFiles::aFullDiskLeavesTheOldFileWhole_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<qsizetype>("newSize");
    QTest::addColumn<bool>("saves");
    // A new file beside the old one can be made, but its bytes find no room.
    QTest::newRow("no room for the bytes") << 10 << true << qsizetype(5000) << false;
    // 300 bytes would fit into the space of the old book, yet the save must fail: the new file
    // beside it could be made, and running out of room there doesn't lead to writing in place.
    QTest::newRow("no room for the bytes, a shorter book") << 10 << true << qsizetype(300) << false;
    // No new file can be made: the book is written in place, its old bytes kept meanwhile.
    QTest::newRow("no room for a new file") << 2 << false << qsizetype(5000) << true;
    // 9000 bytes are more than the 5400 of the old book. In place they run out of room part way,
    // and the old bytes have to be put back.
    QTest::newRow("no room for a new file nor the bytes") << 3 << true << qsizetype(9000) << false;
}

void TestFiles::aFullDiskLeavesTheOldFileWhole()
{
    QFETCH(int, files);
    QFETCH(bool, filled);
    QFETCH(qsizetype, newSize);
    QFETCH(bool, saves);
    const QString disk = m_dir.filePath(u"Platte"_qs);
    const SmallDisk small(disk, files);
    if (!small.mounted())
        QSKIP("a small file system is mounted only as the administrator on Linux");
    const QString path = disk + u"/Die Chronik.buch"_qs;
    // Six bytes 900 times, 5400 in all, which the sizes in the rows are to be measured against.
    const QByteArray old = QByteArray("<BR>\r\n").repeated(900);
    write(path, old);
    // Filled after the old book is written, or that one would find no room itself.
    if (filled)
        QVERIFY(small.fill());
    const QString aside = m_dir.filePath(u"beiseite"_qs);
    const QByteArray book(newSize, 'n');
    const files::SavedBook saved = files::writeBookFile(path, book, aside);
    QCOMPARE(saved.fault == files::SaveFault::None, saves);
    QCOMPARE(contents(path), saves ? book : old);
    if (!saves) {
        QCOMPARE(saved.failure.cause, userfiles::WriteCause::DiskFull);
        // A copy is named only when the old bytes could not be kept at the path. Here they are
        // back in place, so there is nothing to point the user to.
        QVERIFY(saved.copyAside.isEmpty());
    }
    QVERIFY(QDir(aside).entryList(QDir::Files).isEmpty());
    // Hidden files are counted too, so that no leftover of the save goes unseen. What remains is
    // the book, and the filling file where there is one.
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden).size(), filled ? 2 : 1);
}

void TestFiles::everyFailingStepLeavesTheOldFileWhole_data()
{
    QTest::addColumn<files::SaveStep>("step");
    QTest::addColumn<bool>("copyNamed");
    // The first three steps belong to the new file beside the old one, the other four to writing
    // in place. After each but the last, the old bytes must still be at the book's path.
    QTest::newRow("writing beside") << files::SaveStep::WriteBeside << false;
    QTest::newRow("syncing beside") << files::SaveStep::SyncBeside << false;
    QTest::newRow("renaming") << files::SaveStep::Replace << false;
    QTest::newRow("the copy aside") << files::SaveStep::CopyAside << false;
    QTest::newRow("writing in place") << files::SaveStep::WriteInPlace << false;
    QTest::newRow("syncing in place") << files::SaveStep::SyncInPlace << false;
    // Even the old bytes cannot be put back: their copy stays, and is named.
    QTest::newRow("putting the old bytes back") << files::SaveStep::RestoreInPlace << true;
}

void TestFiles::everyFailingStepLeavesTheOldFileWhole()
{
    QFETCH(files::SaveStep, step);
    QFETCH(bool, copyNamed);
    // The name of the row makes a folder for each, so that no row meets the files of another.
    const QDir folder(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(folder.mkpath(u"."_qs));
    const QString path = folder.filePath(u"Die Chronik.buch"_qs);
    write(path, "alt\r\n");
    const QString aside = folder.filePath(u"beiseite"_qs);
    // A step of a write in place is reached as it is on a disk: no new file beside the old.
    const files::SavedBook saved = files::writeBookFile(path, "neu und länger\r\n", aside, step);
    QCOMPARE(saved.fault, files::SaveFault::Failed);
    QCOMPARE(saved.failure.cause, userfiles::WriteCause::DiskFull);
    // `beiseite` lies in this folder too but is a folder itself, so it isn't in the list. A new
    // file left behind would be.
    QCOMPARE(folder.entryList(QDir::Files), QStringList{u"Die Chronik.buch"_qs});
    // Here the file at the path can't be relied on, so its bytes are not checked; the copy has to
    // hold the old ones in full.
    if (copyNamed) {
        QVERIFY(!saved.copyAside.isEmpty());
        QCOMPARE(contents(saved.copyAside), QByteArray("alt\r\n"));
    } else {
        QVERIFY(saved.copyAside.isEmpty());
        QCOMPARE(contents(path), QByteArray("alt\r\n"));
        QVERIFY(QDir(aside).entryList(QDir::Files).isEmpty());
    }
}

void TestFiles::tellsAnotherProgramsChangeFromItsOwn()
{
    const QString path = m_dir.filePath(QStringLiteral("beobachtet.buch"));
    const QString aside = m_dir.filePath(u"beiseite"_qs);
    files::Stamp known = files::writeBookFile(path, "eins", aside).stamp;
    QVERIFY(!files::changedSince(path, known));
    // Touched by a backup program, its bytes the same.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // A minute ahead, so that the time surely differs from the one in the stamp. The file must
    // still count as unchanged, so a new time alone may not decide it.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                             QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!files::changedSince(path, known));
    // "zwei" is as long as "eins", so the size can't give the change away; the bytes have to be
    // compared.
    write(path, "zwei");
    QVERIFY(files::changedSince(path, known));
    // Each save gives a new stamp, which must replace the old one. Against the earlier stamp the
    // editor's own "drei" would look like a change by another program.
    known = files::writeBookFile(path, "drei", aside).stamp;
    QVERIFY(!files::changedSince(path, known));
    // A file that has gone counts as changed as well.
    QFile::remove(path);
    QVERIFY(files::changedSince(path, known));
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
