/*
 * Checks which typed characters acceptsTypedCharacter lets through for a given TFormat, once for a
 * plain edit and once for a labeled edit. A single data table feeds one test, and each row carries
 * the format, the code point and the expected answer for both kinds of edit. Hand-written rows
 * cover the edges of the formats, and a loop adds the same control and non-ASCII characters for
 * the closed formats. The check sees one character at a time, without the text already typed or
 * the cursor position.
 */
#include "cvlib/cv_format.h"

#include <QtTest>

using namespace cvlib;

class TestCvFormat : public QObject {
    Q_OBJECT

private slots:
    void typedCharacters_data()
    {
        // The format travels as int and the character as uint, types QtTest can store in a column
        // without registration. The test casts the format back.
        QTest::addColumn<int>("format");
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("inEdit");
        QTest::addColumn<bool>("inLabeledEdit");

        // Both answers are kept apart because the two kinds of edit disagree in one row, the space
        // under fHex, which the plain edit accepts and the labeled edit refuses.
        struct Row {
            const char* name;
            TFormat format;
            char32_t character;
            bool inEdit;
            bool inLabeledEdit;
        };
        // Several rows sit just past a boundary: 0x80 is the first code after ASCII, and 0x100 the
        // first that no longer fits in a byte. The fullwidth digit 0xFF10 counts as a digit in
        // Unicode, yet fHex must refuse it, so a general digit test would be too wide.
        const Row rows[] = {
            {"default comma", fDefault, U',', true, true},
            {"default control", fDefault, 1, true, true},
            {"default euro", fDefault, 0x20AC, true, true},
            {"nocomma comma", fNoComma, U',', false, false},
            {"nocomma letter", fNoComma, U'a', true, true},
            {"nocomma semicolon", fNoComma, U';', true, true},
            {"nocomma above 255", fNoComma, 0x20AC, true, true},
            {"alpha upper", fAlpha, U'Z', true, true},
            {"alpha lower", fAlpha, U'a', true, true},
            {"alpha digit", fAlpha, U'5', false, false},
            {"alpha space", fAlpha, U' ', false, false},
            {"alpha accented", fAlpha, 0xE9, false, false},
            {"alpha code 128", fAlpha, 0x80, false, false},
            {"alpha above 255", fAlpha, 0x100, false, false},
            {"numeric digits", fNumeric, U'0', true, true},
            {"numeric nine", fNumeric, U'9', true, true},
            {"numeric minus", fNumeric, U'-', true, true},
            {"numeric point", fNumeric, U'.', false, false},
            {"numeric plus", fNumeric, U'+', false, false},
            {"numeric letter", fNumeric, U'a', false, false},
            {"alphanumeric digit", fAlphaNumeric, U'7', true, true},
            {"alphanumeric letter", fAlphaNumeric, U'q', true, true},
            {"alphanumeric minus", fAlphaNumeric, U'-', false, false},
            {"alphanumeric underscore", fAlphaNumeric, U'_', false, false},
            {"real point", fReal, U'.', true, true},
            {"real minus", fReal, U'-', true, true},
            {"real digit", fReal, U'3', true, true},
            {"real comma", fReal, U',', false, false},
            {"real e", fReal, U'e', false, false},
            {"hex digit", fHex, U'0', true, true},
            {"hex upper F", fHex, U'F', true, true},
            {"hex lower a", fHex, U'a', true, true},
            {"hex G", fHex, U'G', false, false},
            {"hex g", fHex, U'g', false, false},
            {"hex space", fHex, U' ', true, false},
            {"hex x", fHex, U'x', false, false},
            {"hex fullwidth digit", fHex, 0xFF10, false, false},
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << int(row.format) << uint(row.character) << row.inEdit << row.inLabeledEdit;

        // Backspace and carriage return pass every format; other control
        // characters only pass the open formats.
        const TFormat closed[] = {fAlpha, fNumeric, fAlphaNumeric, fReal, fHex};
        for (const TFormat format : closed) {
            // The format's number goes into the row name so that names stay distinct between
            // formats.
            const QByteArray prefix = "format " + QByteArray::number(format);
            QTest::newRow(prefix + " backspace") << int(format) << 8u << true << true;
            QTest::newRow(prefix + " carriage return") << int(format) << 13u << true << true;
            QTest::newRow(prefix + " tab") << int(format) << 9u << false << false;
            QTest::newRow(prefix + " line feed") << int(format) << 10u << false << false;
            QTest::newRow(prefix + " nul") << int(format) << 0u << false << false;
            QTest::newRow(prefix + " delete") << int(format) << 127u << false << false;
            QTest::newRow(prefix + " y diaeresis 255") << int(format) << 255u << false << false;
            // 0x1F600 lies beyond 16 bits and is passed as one code point, not as a surrogate
            // pair.
            QTest::newRow(prefix + " emoji") << int(format) << 0x1F600u << false << false;
        }
        // fNoComma is left out of the loop because it accepts most characters, so the refusals
        // expected there would not hold for it.
        QTest::newRow("nocomma backspace") << int(fNoComma) << 8u << true << true;
        QTest::newRow("nocomma carriage return") << int(fNoComma) << 13u << true << true;
    }

    void typedCharacters()
    {
        QFETCH(int, format);
        QFETCH(uint, character);
        QFETCH(bool, inEdit);
        QFETCH(bool, inLabeledEdit);
        // Both kinds are asked about the same character, so a rule changed for one of them shows
        // up here if it leaks into the other.
        QCOMPARE(acceptsTypedCharacter(TFormat(format), character, EditKind::Edit), inEdit);
        QCOMPARE(acceptsTypedCharacter(TFormat(format), character, EditKind::LabeledEdit), inLabeledEdit);
    }
};

QTEST_GUILESS_MAIN(TestCvFormat)
#include "tst_cv_format.moc"
