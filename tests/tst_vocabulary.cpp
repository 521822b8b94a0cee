/*
 * Checks how the values an editor reports for face, alignment and colour become the fixed words of
 * the book's markup. Each data row pairs a reported value with its token, and the function of the
 * same name converts and compares it. The rows beyond the known values matter most: whatever is
 * not recognised must still give a valid token.
 */
#include "book/vocabulary.h"

#include <QTest>

using namespace book;

class TestVocabulary : public QObject {
    Q_OBJECT
private slots:
    void faceToken_data();
    void faceToken();
    void alignmentToken_data();
    void alignmentToken();
    void colourToken_data();
    void colourToken();
};

void TestVocabulary::faceToken_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("token");
    QTest::newRow("magic") << "Magic Cards"
                           << "Magic Cards";
    QTest::newRow("century") << "Century Gothic"
                             << "Century Gothic";
    QTest::newRow("ostrelan") << "Ostrelan"
                              << "Ostrelan";
    // Names are matched exactly. Another case or a trailing blank is enough to get "Ostrelan", the
    // token for unknown faces.
    QTest::newRow("case differs") << "magic cards"
                                  << "Ostrelan";
    QTest::newRow("trailing blank") << "Century Gothic "
                                    << "Ostrelan";
    QTest::newRow("foreign face") << "Arial"
                                  << "Ostrelan";
    QTest::newRow("empty name") << ""
                                << "Ostrelan";
}

void TestVocabulary::faceToken()
{
    QFETCH(QString, reported);
    QFETCH(QString, token);
    QCOMPARE(book::faceToken(reported).toString(), token);
}

void TestVocabulary::alignmentToken_data()
{
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("token");
    QTest::newRow("left") << 0 << "LEFT";
    QTest::newRow("right") << 1 << "RIGHT";
    QTest::newRow("centre") << 2 << "CENTER";
    // Values other than 0 and 2 end as "RIGHT", negative ones included.
    QTest::newRow("justify") << 3 << "RIGHT";
    QTest::newRow("large") << 1000 << "RIGHT";
    QTest::newRow("negative") << -1 << "RIGHT";
}

void TestVocabulary::alignmentToken()
{
    QFETCH(int, reported);
    QFETCH(QString, token);
    QCOMPARE(book::alignmentToken(book::classifyAlignment(reported)).toString(), token);
}

void TestVocabulary::colourToken_data()
{
    QTest::addColumn<uint>("reported");
    QTest::addColumn<QString>("token");
    // The tokens are fixed strings: two of them are not the colour value in RGB order.
    const char* tokens[] = {"000000", "808080", "CCCCCC", "FFFFFF", "FF0000",
                            "FFFF00", "00FF00", "00FFFF", "0000FF", "FF00FF"};
    // Paired by position: the palette needs ten entries in the order of the tokens above.
    for (std::size_t i = 0; i < palette.size(); ++i)
        QTest::newRow(palette[i].caption.toUtf8().constData())
            << uint(palette[i].value) << QString::fromLatin1(tokens[i]);
    QTest::newRow("never coloured") << uint(clWindowText) << "000000";
    // Its digits equal the token for green, but the lookup goes by the palette's values, so it
    // counts as unknown and becomes black.
    QTest::newRow("bright green, not in the palette") << 0x00FF00u << "000000";
    QTest::newRow("other system colour") << 0xFF000005u << "000000";
}

void TestVocabulary::colourToken()
{
    QFETCH(uint, reported);
    QFETCH(QString, token);
    QCOMPARE(book::colourToken(reported).toString(), token);
}

// These are plain value conversions, so no application object is created.
QTEST_APPLESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
