// Start-up boxes under a real window manager: a box shown while the splash
// is up must be above the splash, or the operator cannot answer it. Run by
// under_window_manager.sh on a virtual display with openbox.

#include "app_fixture.h"
#include "foreign_lock.h"

#include "app/main_form.h"
#include "app/station_session.h"
#include "app/splash_form.h"

#include "platform/qt_message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace app;

namespace {

// The managed windows from bottom to top, as the window manager stacks them.
QList<WId> stackingOrder()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(5000))
        return {};
    QList<WId> windows;
    const QString output = QString::fromLatin1(xprop.readAllStandardOutput());
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(output))
        windows.append(WId(match.captured().toULongLong(nullptr, 16)));
    return windows;
}

// What lies above `window` in the stacking order.
QList<WId> windowsAbove(WId window)
{
    const QList<WId> order = stackingOrder();
    const qsizetype position = order.indexOf(window);
    return position < 0 ? QList<WId>{0} : order.mid(position + 1);
}


} // namespace

class TestStartupBoxesOverSplash : public QObject {
    Q_OBJECT

private slots:
    void inUseBoxIsAboveTheSplash();
};

void TestStartupBoxesOverSplash::inUseBoxIsAboveTheSplash()
{
    InstalledFakes fakes;
    platform::QtMessageBoxes realBoxes;
    platform::services().messageBoxes = &realBoxes;
    QDir().mkpath(fakes.programFolder());
    QVERIFY(writeFile(fakes.defaultDatabasePath(), "1, 15 Dec 2026, \r\n"));
    ForeignLock lock(fakes.defaultDatabasePath());
    QVERIFY(lock.locked());

    TSplashForm splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTRY_VERIFY(stackingOrder().contains(splash.winId()));

    // The box is modal: it is looked at and answered from inside its own
    // event loop, as the operator would.
    QString boxText;
    QList<WId> aboveBox{0};
    QList<WId> aboveSplash;
    QTimer::singleShot(0, this, [&] {
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())));
        QVERIFY(QTest::qWaitForWindowExposed(box));
        boxText = box->text();
        // The window manager stacks a new window a moment after mapping it.
        QTRY_VERIFY(stackingOrder().contains(box->winId()));
        QTest::qWait(300);
        aboveBox = windowsAbove(box->winId());
        aboveSplash = windowsAbove(splash.winId());
        box->button(QMessageBox::Ok)->click();
    });

    TMainForm form;

    QVERIFY(form.session().DatabaseUnavailable());
    QVERIFY2(boxText.startsWith(QStringLiteral("The Database CSV File is being used by another application,")),
             qPrintable(boxText));
    QCOMPARE(aboveBox, QList<WId>());
    QVERIFY(!aboveSplash.isEmpty());
}

QTEST_MAIN(TestStartupBoxesOverSplash)
#include "tst_startup_boxes_over_splash.moc"
