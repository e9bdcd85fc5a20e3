// The expected digits below come from a separate reference of the published
// XTEA routine and of the block rule (Python), not from this code.

#include "supervisor/xtea_functions.h"

#include <QRandomGenerator>
#include <QtTest>

using supervisor::LoadXteaKey;
using supervisor::XteaBlock;
using supervisor::XteaKey;

namespace {

// The expected digits for "abcdef", "firstpass" and the other texts hold under these four words
// alone; changing one makes them all wrong.
const XteaKey testKey = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};

// Each word is padded to eight digits so that leading zeros are kept: {0x1, 0xAB} gives
// "00000001000000AB". Formatting yields lower-case letters, hence the change to upper case for
// comparing with the expected digits.
QString blockHex(const XteaBlock& block)
{
    return QStringLiteral("%1%2")
        .arg(block[0], 8, 16, QLatin1Char('0'))
        .arg(block[1], 8, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

// The declarations let the key and block types be used as columns of test data.
Q_DECLARE_METATYPE(XteaKey)
Q_DECLARE_METATYPE(XteaBlock)

class TestXteaFunctions : public QObject {
    Q_OBJECT

private slots:
    void publishedVectors_data();
    void publishedVectors();
    void encipherToHex_data();
    void encipherToHex();
    void roundTripOfEveryLength();
    void blocksAndBoundaries();
    void textsWithoutAResult_data();
    void textsWithoutAResult();
    void keyWordsDoNotCarryOver();
};

// These rows test the block routine alone, with the words given directly and no text or padding
// involved.
void TestXteaFunctions::publishedVectors_data()
{
    QTest::addColumn<XteaKey>("key");
    QTest::addColumn<XteaBlock>("plain");
    QTest::addColumn<QString>("enciphered");

    QTest::newRow("key 00..0F, ABCDEFGH")
        << XteaKey{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F} << XteaBlock{0x41424344, 0x45464748}
        << QStringLiteral("497DF3D072612CB5");
    QTest::newRow("zero key, zero block") << XteaKey{} << XteaBlock{} << QStringLiteral("DEE9D4D8F7131ED9");
    QTest::newRow("zero key, ABCDEFGH") << XteaKey{} << XteaBlock{0x41424344, 0x45464748}
                                        << QStringLiteral("A0390589F8B8EFA5");
}

void TestXteaFunctions::publishedVectors()
{
    QFETCH(XteaKey, key);
    QFETCH(XteaBlock, plain);
    QFETCH(QString, enciphered);

    // The routines change the block in place, so the plain words are kept for the last comparison.
    XteaBlock block = plain;
    supervisor::XteaEncipherBlock(block, key, supervisor::XteaCycles);
    QCOMPARE(blockHex(block), enciphered);
    // This works on the enciphered block left by the step above and needs the same key and number
    // of cycles to get the plain words back.
    supervisor::XteaDecipherBlock(block, key, supervisor::XteaCycles);
    QCOMPARE(block, plain);
}

void TestXteaFunctions::encipherToHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");

    // Six characters do not fill a block of eight, yet deciphering must give back exactly six,
    // with no trace of the filling.
    QTest::newRow("one block") << QStringLiteral("abcdef") << QStringLiteral("FD10439956A2B548");
    QTest::newRow("ninth character starts a second block")
        << QStringLiteral("firstpass") << QStringLiteral("DD3C66FF6A9ED158D633DA243CE3D899");
    QTest::newRow("two equal groups differ: the second is under K[0] + 1")
        << QStringLiteral("ABCDEFGHABCDEFGH") << QStringLiteral("9A6CA7CCB5E989AA943543D8D1E448B9");
}

void TestXteaFunctions::encipherToHex()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);

    QCOMPARE(LoadXteaKey(testKey).EncipherToHex(text), hex);
    QCOMPARE(LoadXteaKey(testKey).DecipherFromHex(hex), text);
}

// Lengths from 1 to the limit of 80 are tried, followed by texts that cover the character codes.
void TestXteaFunctions::roundTripOfEveryLength()
{
    // The fixed seed makes each run use the same texts, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int length = 1; length <= 80; ++length) {
        QString text;
        // The codes run from 1 to 255; zero is left out.
        for (int i = 0; i < length; ++i)
            text += QChar(char16_t(1 + random.bounded(255)));
        const QString hex = LoadXteaKey(testKey).EncipherToHex(text);
        // The length is rounded up to whole blocks of 16 digits: 8 characters give 16, 9 give 32
        // and 80 give 160.
        QCOMPARE(hex.size(), 16 * ((length + 7) / 8));
        QVERIFY2(hex == hex.toUpper(), qPrintable(hex));
        QCOMPARE(LoadXteaKey(testKey).DecipherFromHex(hex), text);
    }
    // Every code from 1 to 255, in texts of 80.
    for (int start = 1; start <= 255; start += 80) {
        QString text;
        // The starts are 1, 81, 161 and 241. The last text would run past 255, so it wraps: 256
        // becomes 1 and 320 becomes 65.
        for (int code = start; code < start + 80; ++code)
            text += QChar(char16_t((code - 1) % 255 + 1));
        QCOMPARE(LoadXteaKey(testKey).DecipherFromHex(LoadXteaKey(testKey).EncipherToHex(text)), text);
    }
}

// A change in the ninth character must alter the second block and leave the first one as it was.
void TestXteaFunctions::blocksAndBoundaries()
{
    const auto cipher = LoadXteaKey(testKey);
    const QString eight = cipher.EncipherToHex(QStringLiteral("ABCDEFGH"));
    const QString nine = cipher.EncipherToHex(QStringLiteral("ABCDEFGHI"));
    const QString otherNinth = cipher.EncipherToHex(QStringLiteral("ABCDEFGHJ"));
    QCOMPARE(eight.size(), 16);
    QCOMPARE(nine.size(), 32);
    QCOMPARE(nine.left(16), eight);
    QCOMPARE(otherNinth.left(16), eight);
    QVERIFY(otherNinth.mid(16) != nine.mid(16));

    // The longest text allowed fills ten blocks; its last 16 digits are checked against a known
    // value.
    const QString eighty = cipher.EncipherToHex(QString(80, QLatin1Char('A')));
    QCOMPARE(eighty.size(), 160);
    QCOMPARE(eighty.right(16), QStringLiteral("067759D3D3320548"));
    // Ten blocks are read at most.
    QCOMPARE(cipher.DecipherFromHex(eighty + eighty.left(16)), QString(80, QLatin1Char('A')));
}

// An empty text stands for "no result" in both directions, for input that is empty, too long or
// malformed.
void TestXteaFunctions::textsWithoutAResult_data()
{
    QTest::addColumn<bool>("encipher");
    QTest::addColumn<QString>("input");

    QTest::newRow("encipher empty") << true << QString();
    QTest::newRow("encipher 81 characters") << true << QString(81, QLatin1Char('x'));
    QTest::newRow("decipher empty") << false << QString();
    // The first 16 of these digits are a whole block, but the half block after it makes the entire
    // input fail; no partial text comes back.
    QTest::newRow("decipher 24 digits") << false << QStringLiteral("DD3C66FF6A9ED158D633DA24");
    QTest::newRow("decipher 15 digits") << false << QStringLiteral("DD3C66FF6A9ED15");
    QTest::newRow("decipher a non-hexadecimal digit") << false << QStringLiteral("DD3C66FF6A9ED15G");
}

void TestXteaFunctions::textsWithoutAResult()
{
    QFETCH(bool, encipher);
    QFETCH(QString, input);

    const auto cipher = LoadXteaKey(testKey);
    QCOMPARE(encipher ? cipher.EncipherToHex(input) : cipher.DecipherFromHex(input), QString());
}

void TestXteaFunctions::keyWordsDoNotCarryOver()
{
    // One object is used for all the calls, since a new one would start with new key words.
    const auto cipher = LoadXteaKey(testKey);
    // Nine characters take two blocks, and the second uses a raised key word. If that change
    // stayed in the object, the same text would give other digits the next time.
    const QString first = cipher.EncipherToHex(QStringLiteral("firstpass"));
    QCOMPARE(cipher.EncipherToHex(QStringLiteral("firstpass")), first);
    // Lower-case digits decipher, but are a different text from the stored one.
    QCOMPARE(cipher.DecipherFromHex(first.toLower()), QStringLiteral("firstpass"));
}

// The cipher needs no window, so the main without a graphical application is used.
QTEST_GUILESS_MAIN(TestXteaFunctions)
#include "tst_xtea_functions.moc"
