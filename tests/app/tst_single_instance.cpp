// One running copy per user: a later copy hands over to the first and ends.

#include "app/single_instance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <cstdio>
#include <cstring>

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

constexpr char kPrintKeyArgument[] = "--print-per-user-key";

// The key as a second process of this test works it out.
QString keyOfAnotherProcess(const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPrintKeyArgument)});
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("(no key: %1)").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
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

// Each copy of the program works the key out for itself, in a process of its
// own: a later copy of the same user must reach the first one's key, and
// another user's copy a key of its own.
void TestSingleInstance::keyIsTheSameForOneUser()
{
    const QString mine = SingleInstance::perUserKey();
    QVERIFY(mine.startsWith(QStringLiteral("TOLM_Logger-")));
    QCOMPARE(keyOfAnotherProcess(QProcessEnvironment::systemEnvironment()), mine);

    QProcessEnvironment anotherUser = QProcessEnvironment::systemEnvironment();
    anotherUser.insert(QStringLiteral("HOME"), QStringLiteral("/home/another-operator"));
    const QString theirs = keyOfAnotherProcess(anotherUser);
    QVERIFY(theirs.startsWith(QStringLiteral("TOLM_Logger-")));
    QVERIFY(theirs != mine);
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

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kPrintKeyArgument) == 0) {
        std::printf("%s\n", qPrintable(SingleInstance::perUserKey()));
        return 0;
    }
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_single_instance.moc"
