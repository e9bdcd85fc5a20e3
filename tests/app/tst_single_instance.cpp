// One running copy per user: a later copy hands over to the first and ends.

#include "app/single_instance.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace app;

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void laterCopyHandsOverToTheFirst();
    void keyIsTheSameForOneUser();
    void firstCopyGoneLetsTheNextOneRun();
};

namespace {

QString uniqueKey()
{
    return QStringLiteral("tolm-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

void TestSingleInstance::laterCopyHandsOverToTheFirst()
{
    const QString key = uniqueKey();
    SingleInstance first(key);
    QVERIFY(first.isPrimary());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    SingleInstance second(key);
    QVERIFY(!second.isPrimary());
    QVERIFY(second.handOver());

    QVERIFY(asked.wait(5000));
    QCOMPARE(asked.count(), 1);
}

void TestSingleInstance::keyIsTheSameForOneUser()
{
    QCOMPARE(SingleInstance::perUserKey(), SingleInstance::perUserKey());
    QVERIFY(SingleInstance::perUserKey().startsWith(QStringLiteral("TOLM_Logger-")));
}

void TestSingleInstance::firstCopyGoneLetsTheNextOneRun()
{
    const QString key = uniqueKey();
    {
        SingleInstance first(key);
        QVERIFY(first.isPrimary());
    }
    SingleInstance next(key);
    QVERIFY(next.isPrimary());
    SingleInstance another(key);
    QVERIFY(!another.isPrimary());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
