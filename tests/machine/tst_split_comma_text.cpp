/*
 * Pins down how SplitCommaText cuts a text into fields, one rule or edge case to a row. Commas,
 * blanks and control characters separate fields, double quotes hold a field together, and a NUL
 * ends the text. The single test function compares the complete list, so a surplus or missing
 * empty field fails as well.
 */
#include "machine/split_comma_text.h"

#include <QtTest>

using machine::SplitCommaText;

class TestSplitCommaText : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
};

void TestSplitCommaText::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");

    // No text gives no fields at all, not one empty field.
    QTest::newRow("empty text") << QString() << QStringList();
    QTest::newRow("only blanks and line end") << QStringLiteral(" \r\n") << QStringList();
    QTest::newRow("identification reply")
        << QStringLiteral("~,TOLM,D,M20,4294967295,2.1,25,1200\r\n")
        << QStringList{"~", "TOLM", "D", "M20", "4294967295", "2.1", "25", "1200"};
    QTest::newRow("empty field between commas") << QStringLiteral("a,,b") << QStringList{"a", "", "b"};
    QTest::newRow("leading comma") << QStringLiteral(",a") << QStringList{"", "a"};
    // A comma as the very last character adds an empty field, but with a blank or line end after
    // it, as in the next row, it adds none.
    QTest::newRow("trailing comma adds an empty field") << QStringLiteral("a,b,") << QStringList{"a", "b", ""};
    QTest::newRow("comma before line end adds nothing") << QStringLiteral("a,b,\r\n") << QStringList{"a", "b"};
    QTest::newRow("blanks around commas") << QStringLiteral("  a , b ") << QStringList{"a", "b"};
    QTest::newRow("blank splits an unquoted field") << QStringLiteral("D,M 20,7") << QStringList{"D", "M", "20", "7"};
    // The literal is written in pieces because c and d are hexadecimal digits and would otherwise
    // become part of the escapes before them.
    QTest::newRow("control characters split") << QStringLiteral("a\tb\x01" "c\x1f" "d") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("quoted field keeps blanks and commas")
        << QStringLiteral("D,\"M 20, big\",7") << QStringList{"D", "M 20, big", "7"};
    QTest::newRow("doubled quote is one quote")
        << QStringLiteral("\"say \"\"hi\"\"\",x") << QStringList{"say \"hi\"", "x"};
    QTest::newRow("quoted empty field") << QStringLiteral("\"\",a") << QStringList{"", "a"};
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("a,\"b,c d") << QStringList{"a", "b,c d"};
    // The closing quote ends the field even without a comma: ab and cd come out as two.
    QTest::newRow("text after closing quote is a new field") << QStringLiteral("\"ab\"cd,e") << QStringList{"ab", "cd", "e"};
    QTest::newRow("quote inside an unquoted field is kept") << QStringLiteral("a\"b,c") << QStringList{"a\"b", "c"};
    // The length is passed explicitly here and in the next two rows, because fromLatin1 would
    // otherwise stop at the NUL and the splitter would never see it.
    QTest::newRow("NUL ends the text") << QString::fromLatin1("a,b\0,c", 6) << QStringList{"a", "b"};
    QTest::newRow("NUL inside quotes ends the text") << QString::fromLatin1("\"a\0b\",c", 7) << QStringList{"a"};
    // The NUL acts as the true end of the text, so the comma before it adds an empty field, just
    // as a trailing comma does.
    QTest::newRow("NUL right after a comma") << QString::fromLatin1("a,\0b", 4) << QStringList{"a", ""};
    // The ordinary blank after Müller splits, but the no-break space U+00A0 stays in its field.
    QTest::newRow("characters above 127 are field characters")
        << QStringLiteral("Müller GmbH,Straße\u00a0") << QStringList{"Müller", "GmbH", "Straße\u00a0"};
    QTest::newRow("record line with trailing separator")
        << QStringLiteral("1, 15/12/2026, ACME, ") << QStringList{"1", "15/12/2026", "ACME"};
}

void TestSplitCommaText::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);

    QCOMPARE(SplitCommaText(text), fields);
}

QTEST_GUILESS_MAIN(TestSplitCommaText)
#include "tst_split_comma_text.moc"
