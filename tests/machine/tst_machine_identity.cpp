/*
 * Feeds whole identification replies to ParseMachineInfo and checks which are accepted and what
 * each field becomes. An accepted reply starts with the exact prefix and has at least eight
 * fields, with a whole number that fits an int as the seventh. The accepted rows carry the
 * expected value of each member; the rejected rows need only the reply, since a refusal is an
 * empty optional.
 */
#include "machine/machine_identity.h"

#include <QtTest>

using machine::MachineIdentity;
using machine::ParseMachineInfo;

class TestMachineIdentity : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
};

void TestMachineIdentity::accepted_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<char>("typeCode");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("destroyTimeText");
    QTest::addColumn<int>("destroyTime");
    QTest::addColumn<QString>("cycles");

    // The largest unsigned 32-bit number, 4294967295, stands for a serial number that was not set
    // and is replaced by a text.
    QTest::newRow("degausser, serial not set")
        << QByteArray("~,TOLM,D,M20,4294967295,2.1,25,1200\r\n")
        << 'D' << "Degausser" << "M20" << "Not Set Yet" << "2.1" << "25" << 25 << "1200";
    // A type field longer than one letter is accepted: "Both" gives the code B.
    QTest::newRow("degauss and crush, longer type word")
        << QByteArray("~,TOLM,Both,EC1,1042,3.0,40,7\r\n")
        << 'B' << "Degauss & Crush" << "EC1" << "1042" << "3.0" << "40" << 40 << "7";
    // One below the special value, 4294967294 is kept as an ordinary serial number. The reply also
    // shows that the line end may be missing.
    QTest::newRow("crusher") << QByteArray("~,TOLM,C,HD5,4294967294,1.0,15,0")
                             << 'C' << "Crusher" << "HD5" << "4294967294" << "1.0" << "15" << 15 << "0";
    // Type letters are case-sensitive. A type that is not known does not reject the reply; it
    // gives U, and the other fields are read as usual.
    QTest::newRow("lower-case type is unknown") << QByteArray("~,TOLM,b,X,1,1,30,2")
                                                << 'U' << "Unknown" << "X" << "1" << "1" << "30" << 30 << "2";
    QTest::newRow("other type is unknown") << QByteArray("~,TOLM,Z,X,1,1,30,2")
                                           << 'U' << "Unknown" << "X" << "1" << "1" << "30" << 30 << "2";
    QTest::newRow("empty type is unknown") << QByteArray("~,TOLM,,X,1,1,30,2")
                                           << 'U' << "Unknown" << "X" << "1" << "1" << "30" << 30 << "2";
    QTest::newRow("quoted model with a blank stays one field")
        << QByteArray("~,TOLM,D,\"M 20\",5,2.1,25,1200\r\n")
        << 'D' << "Degausser" << "M 20" << "5" << "2.1" << "25" << 25 << "1200";
    // The blank makes nine fields of eight: the model is "Big", the serial "Crusher", the firmware
    // 77, the destroy time 3 and the cycles 30. The reply passes because the seventh field is
    // still a number, and the 5 left over is ignored.
    QTest::newRow("unquoted model with a blank shifts the fields")
        << QByteArray("~,TOLM,C,Big Crusher,77,3,30,5\r\n")
        << 'C' << "Crusher" << "Big" << "Crusher" << "77" << "3" << 3 << "30";
    // There is no lower limit on the destroy time: -5 is taken as it stands.
    QTest::newRow("extra fields are ignored") << QByteArray("~,TOLM,D,M,1,2,-5,3,extra")
                                              << 'D' << "Degausser" << "M" << "1" << "2" << "-5" << -5 << "3";
}

void TestMachineIdentity::accepted()
{
    QFETCH(QByteArray, reply);
    QFETCH(char, typeCode);
    QFETCH(QString, typeText);
    QFETCH(QString, model);
    QFETCH(QString, serial);
    QFETCH(QString, firmware);
    QFETCH(QString, destroyTimeText);
    QFETCH(int, destroyTime);
    QFETCH(QString, cycles);

    const std::optional<MachineIdentity> identity = ParseMachineInfo(reply);
    // QVERIFY leaves the test function when it fails, so the comparisons below never dereference
    // an empty optional.
    QVERIFY(identity);
    QCOMPARE(identity->typeCode, typeCode);
    QCOMPARE(identity->typeText, typeText);
    QCOMPARE(identity->model, model);
    QCOMPARE(identity->serial, serial);
    QCOMPARE(identity->firmware, firmware);
    QCOMPARE(identity->destroyTimeText, destroyTimeText);
    QCOMPARE(identity->destroyTime, destroyTime);
    QCOMPARE(identity->cycles, cycles);
}

void TestMachineIdentity::rejected_data()
{
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("product word in lower case") << QByteArray("~,tolm,D,M20,1,2.1,25,1200\r\n");
    QTest::newRow("blank inside the prefix") << QByteArray("~, TOLM,D,M20,1,2.1,25,1200\r\n");
    // The prefix must be at the very first byte; it is not searched for, and a line end before it
    // is not skipped.
    QTest::newRow("status bytes before the prefix") << QByteArray("\r\n~,TOLM,D,M20,1,2.1,25,1200\r\n");
    QTest::newRow("prefix only") << QByteArray("~,TOLM\r\n");
    // The cycles are missing here. Eight fields are the least that is accepted.
    QTest::newRow("seven fields") << QByteArray("~,TOLM,D,M20,1,2.1,25\r\n");
    QTest::newRow("destroy time not a number") << QByteArray("~,TOLM,D,M20,1,2.1,abc,1200\r\n");
    // The whole field must be a number; leading digits alone are not enough.
    QTest::newRow("destroy time with a unit") << QByteArray("~,TOLM,D,M20,1,2.1,25s,1200\r\n");
    QTest::newRow("destroy time with a fraction") << QByteArray("~,TOLM,D,M20,1,2.1,2.5,1200\r\n");
    QTest::newRow("destroy time empty") << QByteArray("~,TOLM,D,M20,1,2.1,,1200\r\n");
    // 2147483648 is one more than the largest signed 32-bit number, so it is refused and not
    // wrapped to a negative time.
    QTest::newRow("destroy time beyond 32 bits") << QByteArray("~,TOLM,D,M20,1,2.1,2147483648,1200\r\n");
    // The fields become ~, TOLM, D, M, 20, 123, 2.1, 25 and 1200. The seventh is now "2.1", which
    // is not a whole number, whereas the crusher with a blank in its name is accepted because its
    // seventh field happens to be 3.
    QTest::newRow("blank model shifts a text into the destroy time")
        << QByteArray("~,TOLM,D,M 20,123,2.1,25,1200\r\n");
}

void TestMachineIdentity::rejected()
{
    QFETCH(QByteArray, reply);

    QVERIFY(!ParseMachineInfo(reply));
}

QTEST_GUILESS_MAIN(TestMachineIdentity)
#include "tst_machine_identity.moc"
