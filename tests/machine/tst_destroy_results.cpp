/*
 * Checks how a machine's reply to a destroy command becomes the outcome that is stored and shown.
 * Reply bytes, a machine type letter and a mode go into ParseDestroyResults; describeOutcome and
 * expectedOutcome then bring the actual and the expected outcome into the same form, so one
 * comparison covers the result text, the measured values, the cycle count and the boxes. The
 * tables hold faults reported by the machine, successes, and replies whose fields or machine type
 * give no usable result. No state passes from row to row.
 */
#include "machine/destroy_results.h"

#include "describe_outcome.h"

#include <QtTest>

using machine::ParseDestroyResults;

namespace {

// Stands for a cycle count that the reply did not supply, which is different from a count of "0".
const QString Unchanged = QStringLiteral("(unchanged)");
const QString LcdAdvice = QStringLiteral("warning box: Follow machine instructions shown on LCD\r\n");
const QString ResetAdvice = QStringLiteral(
    "warning box: If the machine has a RESET button, please press it\r\nand wait for the machine LCD to display "
    "'REMOTE'\r\nbefore clicking on the DESTROY button again.");

} // namespace

class TestDestroyResults : public QObject {
    Q_OBJECT

private slots:
    void machineFault_data();
    void machineFault();
    void success_data();
    void success();
    void malformedReply_data();
    void malformedReply();
};

void TestDestroyResults::machineFault_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<char>("type");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("stored");

    // Box text and stored text are worded separately, so neither can be derived from the other:
    // code 16 shows "Covers Open" but stores "Cover(s) Opened", and code 14 stores a bare
    // "FAILED". Codes 3 and 8 share both texts, including the blank at the end of the box text.
    // 18, 99 and -1 all give the unknown error.
    const struct {
        const char* code;
        const char* boxText;
        const char* stored;
    } table[] = {
        {"1", "ERROR: The machine motor has timed out", "FAILED - Machine Motor Timeout"},
        {"2", "ERROR: The machine has missed a sensor", "FAILED - Machine Missed a Sensor"},
        {"3", "ERROR: The User has stopped the machine ", "FAILED - User Stop"},
        {"4", "ERROR: The machine has missed the end sensor", "FAILED - Machine Missed End Sensor"},
        {"5", "ERROR: Capacitor not fully charged", "FAILED - Capacitor not fully charged"},
        {"6", "ERROR: Peak Current too Low", "FAILED - Peak Current too Low"},
        {"7", "ERROR: Capacitor not fully discharged", "FAILED - Capacitor not fully discharged"},
        {"8", "ERROR: The User has stopped the machine ", "FAILED - User Stop"},
        {"9", "ERROR: Machine is too Hot", "FAILED - Machine too Hot"},
        {"10", "ERROR: Media Error", "FAILED - Media Error"},
        {"11", "ERROR: Sensor 2 not seen", "FAILED - Sensor 2 not seen"},
        {"12", "ERROR: Sensor 2 Jammed", "FAILED - Sensor 2 Jammed"},
        {"13", "ERROR: Sensor 1 Jammed", "FAILED - Sensor 1 Jammed"},
        {"14", "ERROR: Destroy Failed", "FAILED"},
        {"15", "ERROR: Drive not detected", "FAILED - Drive not detected"},
        {"16", "ERROR: Covers Open", "FAILED - Cover(s) Opened"},
        {"17", "ERROR: Motor Stalled", "FAILED - Motor Stalled"},
        {"18", "ERROR: The machine has an unknown error", "FAILED - Unknown Error"},
        {"99", "ERROR: The machine has an unknown error", "FAILED - Unknown Error"},
        {"-1", "ERROR: The machine has an unknown error", "FAILED - Unknown Error"},
    };
    // The fault texts do not depend on the type, so the 20 codes run against four types, 80 rows
    // in all. Only the advice in the second box differs.
    for (const char type : {'B', 'C', 'D', 'U'}) {
        // Qt Test stores a const char* as a QString, which suits the two text columns; the code
        // column holds a QByteArray and needs the explicit conversion.
        for (const auto& row : table)
            QTest::addRow("code %s, type %c", row.code, type) << QByteArray(row.code) << type << row.boxText << row.stored;
    }
}

void TestDestroyResults::machineFault()
{
    QFETCH(QByteArray, code);
    QFETCH(char, type);
    QFETCH(QString, boxText);
    QFETCH(QString, stored);

    const auto outcome = ParseDestroyResults("@," + code + ",350,8500,1234\r\n", type, 1);

    // A fault code overrides the measurements: the reply carries 350 and 8500, yet both are
    // expected as "0", while the cycle count 1234 is kept.
    QCOMPARE(describeOutcome(outcome),
             expectedOutcome(stored, "0", "0", "1234", false,
                             {"error box: " + boxText, type == 'B' ? LcdAdvice : ResetAdvice}));
}

void TestDestroyResults::success_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("result");

    QTest::newRow("B erase") << 'B' << 1 << "Degaussed";
    QTest::newRow("B crush") << 'B' << 2 << "Crushed";
    QTest::newRow("B erase and crush") << 'B' << 3 << "Degaussed and Crushed";
    // Types C and D can do only one thing, so the mode is ignored for them; only type B's result
    // follows it.
    QTest::newRow("crusher whatever the mode") << 'C' << 1 << "Crushed";
    QTest::newRow("crusher mode 3") << 'C' << 3 << "Crushed";
    QTest::newRow("degausser whatever the mode") << 'D' << 2 << "Degaussed";
}

void TestDestroyResults::success()
{
    QFETCH(char, type);
    QFETCH(int, mode);
    QFETCH(QString, result);

    const auto outcome = ParseDestroyResults("@,0,350,8500,1234\r\n", type, mode);

    QCOMPARE(describeOutcome(outcome), expectedOutcome(result, "350", "8500", "1234"));
}

void TestDestroyResults::malformedReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<char>("type");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("cycles");

    const QString error1 = QStringLiteral("FAILED - Data Error #1");
    const QString error2 = QStringLiteral("FAILED - Data Error #2");
    const QString error3 = QStringLiteral("FAILED - Data Error #3");
    // A reply must split into exactly five fields at the commas. With any other number no field
    // can be relied on, so the cycle count is not taken either.
    QTest::newRow("six fields") << QByteArray("@,0,350,8500,1234,9\r\n") << 'D' << error1 << Unchanged;
    QTest::newRow("four fields") << QByteArray("@,0,350,8500\r\n") << 'D' << error1 << Unchanged;
    // The last comma opens a sixth, empty field.
    QTest::newRow("trailing comma") << QByteArray("@,0,350,8500,1234,") << 'D' << error1 << Unchanged;
    // The commas give "@", "0", "350", "8500", "1234\r\n@" and "0", six fields, so the good first
    // line is not used.
    QTest::newRow("two lines in one read") << QByteArray("@,0,350,8500,1234\r\n@,0") << 'D' << error1 << Unchanged;
    QTest::newRow("empty") << QByteArray() << 'D' << error1 << Unchanged;
    // From here on the replies have five fields, so the cycle count is kept although the result is
    // a failure.
    QTest::newRow("code 0, gauss empty") << QByteArray("@,0,350,,1234\r\n") << 'D' << error2 << "1234";
    QTest::newRow("code 0, gauss quoted empty") << QByteArray("@,0,350,\"\",1234\r\n") << 'C' << error2 << "1234";
    QTest::newRow("code empty") << QByteArray("@,,350,8500,1234\r\n") << 'D' << error3 << "1234";
    QTest::newRow("code not a number") << QByteArray("@,E7,350,8500,1234\r\n") << 'D' << error3 << "1234";
    // The code has to be a whole number; reading 0.0 as 0 would report a success.
    QTest::newRow("code with a fraction") << QByteArray("@,0.0,350,8500,1234\r\n") << 'D' << error3 << "1234";
    // The value is above 2147483647 and must be refused, not wrapped or clipped into some other
    // code.
    QTest::newRow("code beyond 32 bits") << QByteArray("@,99999999999,350,8500,1234\r\n") << 'D' << error3 << "1234";
    // With type U a success cannot be named as crushed or degaussed, so it is stored as a failure.
    // A fault from the same type keeps its own text.
    QTest::newRow("success from a machine of unknown type")
        << QByteArray("@,0,350,8500,1234\r\n") << 'U' << "FAILED - Unknown Machine Type" << "1234";
}

void TestDestroyResults::malformedReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(char, type);
    QFETCH(QString, result);
    QFETCH(QString, cycles);

    QCOMPARE(describeOutcome(ParseDestroyResults(reply, type, 1)), expectedOutcome(result, "0", "0", cycles));
}

QTEST_GUILESS_MAIN(TestDestroyResults)
#include "tst_destroy_results.moc"
