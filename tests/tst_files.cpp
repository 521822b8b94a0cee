#include "book/markup.h"
#include "files/book_file.h"
#include "files/file_text.h"
#include "surface/html_paste.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString lineA = QStringLiteral(
    R"(<DIV ALIGN="CENTER"><FONT COLOR="FF0000" FACE="Magic Cards">Grüße, €</FONT></DIV><BR>)");
const QString lineB = QStringLiteral(
    R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan">Zweite Seite</FONT></DIV><BR>)");

QByteArray windows1252(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += c == QChar(0x20AC) ? '\x80' : char(c.unicode());
    return bytes;
}

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
}

// Permissions mean nothing to the administrator.
bool permissionsHold()
{
#if defined(Q_OS_UNIX)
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
    void tellsAnotherProgramsChangeFromItsOwn();

private:
    QTemporaryDir m_dir;
};

void TestFiles::decodesWhatPlayersHave_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::optional<QString>>("text");
    const QString umlauts = QStringLiteral("Grüße aus Ödland, 5 €");
    QTest::newRow("UTF-8") << umlauts.toUtf8() << std::optional(umlauts);
    QTest::newRow("UTF-8 with its mark")
        << "\xEF\xBB\xBF" + umlauts.toUtf8() << std::optional(umlauts);
    QTest::newRow("UTF-16 LE") << utf16(umlauts, QStringConverter::Utf16LE)
                               << std::optional(umlauts);
    QTest::newRow("UTF-16 BE") << utf16(umlauts, QStringConverter::Utf16BE)
                               << std::optional(umlauts);
    QTest::newRow("code page 1252") << windows1252(umlauts) << std::optional(umlauts);
    QTest::newRow("a NUL") << QByteArray("Text\0mehr", 9) << std::optional<QString>();
    QTest::newRow("a picture") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")
                               << std::optional<QString>();
    QTest::newRow("controls everywhere")
        << QByteArray("\x01\x02\x03\x04 abc", 8) << std::optional<QString>();
}

void TestFiles::decodesWhatPlayersHave()
{
    QFETCH(QByteArray, bytes);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(files::decodedText(bytes), text);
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
    QTest::newRow("no last line end") << QString(lineA + "\r\n<BR>\r\n" + lineB).toUtf8();
}

void TestFiles::opensMarkupInEveryEncodingAndLineEnd()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath(QStringLiteral("Die Chronik.buch"));
    write(path, bytes);
    const files::OpenedBook opened = files::readBookFile(path);
    QCOMPARE(opened.fault, files::OpenFault::None);
    QCOMPARE(opened.loose.count, 0);
    QCOMPARE(opened.book, *pastedFromMarkup(QString(lineA + "\r\n<BR>\r\n" + lineB)));
    QCOMPARE(contents(path), bytes);
}

void TestFiles::opensOtherTextAsAPasteWould()
{
    const QString text = m_dir.filePath(QStringLiteral("notizen.txt"));
    write(text, "Erste Zeile\r\n\r\nDritte Zeile\r\n");
    files::OpenedBook opened = files::readBookFile(text);
    QCOMPARE(opened.book, pastedFromPlainText(u"Erste Zeile\n\nDritte Zeile"));

    const QString html = m_dir.filePath(QStringLiteral("seite.html"));
    write(html, "<p>Eins</p><p align=center><b>Zwei</b></p>");
    opened = files::readBookFile(html);
    QCOMPARE(opened.book, pastedFromHtml(u"<p>Eins</p><p align=center><b>Zwei</b></p>"_qs));

    // Markup with a colour outside the palette and a last line cut short is read line by line.
    const QString loose = m_dir.filePath(QStringLiteral("alt.buch"));
    QString foreign = lineB;
    foreign.replace(u"000000"_qs, u"008000"_qs);
    write(loose, QString(lineA + "\r\n" + foreign + "\r\n" + lineA.left(30)).toUtf8());
    opened = files::readBookFile(loose);
    QCOMPARE(opened.loose.count, 2);
    QCOMPARE(opened.loose.first, 2);
    QCOMPARE(paragraphTexts(opened.book),
             (QStringList{u"Grüße, €"_qs, u"Zweite Seite"_qs, lineA.left(30)}));
}

void TestFiles::refusesWhatIsNoBook()
{
    const QString picture = m_dir.filePath(QStringLiteral("bild.buch"));
    write(picture, QByteArray::fromHex("ffd8ffe000104a46494600010100"));
    QCOMPARE(files::readBookFile(picture).fault, files::OpenFault::NotText);
    QCOMPARE(files::readBookFile(m_dir.filePath(QStringLiteral("fehlt.buch"))).fault,
             files::OpenFault::Missing);
    QCOMPARE(files::readBookFile(m_dir.path()).fault, files::OpenFault::Folder);
    // Refused by its size before a byte is read.
    const QString huge = m_dir.filePath(QStringLiteral("riesig.buch"));
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(files::maxBookFileBytes + 1));
    }
    QCOMPARE(files::readBookFile(huge).fault, files::OpenFault::TooLarge);
    if (permissionsHold()) {
        const QString locked = m_dir.filePath(QStringLiteral("gesperrt.buch"));
        write(locked, lineA.toUtf8());
        QFile::setPermissions(locked, QFile::WriteOwner);
        const files::OpenedBook opened = files::readBookFile(locked);
        QCOMPARE(opened.fault, files::OpenFault::Unreadable);
        QVERIFY(!opened.reason.isEmpty());
    }
}

void TestFiles::savesWholeAndKeepsWhatWasThere()
{
    const QByteArray bytes = files::bookFileBytes({lineA, u"<BR>"_qs, lineB});
    QCOMPARE(bytes, QString(lineA + "\r\n<BR>\r\n" + lineB + "\r\n").toUtf8());
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));

    const QDir folder(m_dir.filePath(QStringLiteral("Meine Bücher")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("Die Chronik.buch"));
    write(path, "alt");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(path);
    files::SavedBook saved = files::writeBookFile(path, bytes, m_dir.filePath(u"beiseite"_qs));
    QCOMPARE(saved.fault, files::SaveFault::None);
    QCOMPARE(contents(path), bytes);
    QCOMPARE(QFile::permissions(path), permissions);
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
    QVERIFY(!gone.reason.isEmpty());
    if (!permissionsHold())
        QSKIP("the administrator may write anywhere");
    // A file without the right to write, in a folder without it.
    const QString locked = m_dir.filePath(QStringLiteral("gesperrt"));
    QVERIFY(QDir().mkpath(locked));
    const QString path = locked + u"/Die Chronik.buch"_qs;
    write(path, "alt");
    QFile::setPermissions(path, QFile::ReadOwner);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const files::SavedBook refused = files::writeBookFile(path, "neu", aside);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(refused.fault, files::SaveFault::Failed);
    QVERIFY(!refused.reason.isEmpty());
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
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const QString aside = m_dir.filePath(u"beiseite"_qs);
    const files::SavedBook saved = files::writeBookFile(path, "neu", aside);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(saved.fault, files::SaveFault::None);
    QCOMPARE(contents(path), QByteArray("neu"));
    // The copy of the old file went once the new one was written.
    QVERIFY(QDir(aside).entryList(QDir::Files).isEmpty());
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
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                             QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!files::changedSince(path, known));
    write(path, "zwei");
    QVERIFY(files::changedSince(path, known));
    known = files::writeBookFile(path, "drei", aside).stamp;
    QVERIFY(!files::changedSince(path, known));
    QFile::remove(path);
    QVERIFY(files::changedSince(path, known));
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
