// What only a window manager and the screen show: the splash painted while
// the program makes its windows and pauses, and the dialogs the main window
// opens belonging to it. Run by under_window_manager.sh on a virtual display
// with openbox.

#include "app_fixture.h"

#include "app/main_form.h"
#include "app/program_windows.h"
#include "app/splash_form.h"
#include "app/station_session.h"
#include "machine/ui/destroy_form.h"

#include "platform/qt_message_boxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace app;

namespace {

// The whole screen as it is now, taken by another program; this one goes on
// with nothing, as the program does during its start-up pause.
QImage screenshot()
{
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!import.waitForFinished(20000))
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

// The share of `area`'s pixels in `screen` that are white.
double whiteShare(const QImage& screen, const QRect& area)
{
    qint64 white = 0;
    qint64 all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++all;
            white += screen.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        }
    }
    return all == 0 ? 0 : double(white) / double(all);
}

QString xprop(WId window, const char* property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                          QString::fromLatin1(property)});
    xprop.waitForFinished(5000);
    return QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
}

// The window a window is transient for, as the window manager reads it.
WId transientFor(WId window)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("0x[0-9a-f]+")).match(xprop(window, "WM_TRANSIENT_FOR"));
    return match.hasMatch() ? WId(match.captured().toULongLong(nullptr, 16)) : 0;
}

// The managed windows from bottom to top, as the window manager stacks them.
QList<WId> stackingOrder()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished(5000);
    QList<WId> windows;
    const QString output = QString::fromLatin1(xprop.readAllStandardOutput()).section(u'#', 1);
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(output))
        windows.append(WId(match.captured().toULongLong(nullptr, 16)));
    return windows;
}

// The functions and decorations of the Motif hints: what the window asks the
// window manager to offer.
struct MotifHints {
    quint32 functions = 0;
    quint32 decorations = 0;
};

MotifHints motifHints(WId window)
{
    const QStringList values = xprop(window, "_MOTIF_WM_HINTS").section(u'=', 1).split(u',', Qt::SkipEmptyParts);
    if (values.size() < 3)
        return {~0u, ~0u};
    return {values[1].trimmed().toUInt(nullptr, 16), values[2].trimmed().toUInt(nullptr, 16)};
}

constexpr quint32 MotifMinimize = 0x08;
constexpr quint32 MotifMaximize = 0x10;
constexpr quint32 MotifMinimizeButton = 0x20;
constexpr quint32 MotifMaximizeButton = 0x40;

} // namespace

class TestWindowsUnderWindowManager : public QObject {
    Q_OBJECT

private slots:
    void splashIsOnTheScreenBeforeThePause();
    void dialogsBelongToTheMainWindow();
    void theWaitWindowOfARunStaysAboveTheMainWindow();
};

void TestWindowsUnderWindowManager::splashIsOnTheScreenBeforeThePause()
{
    TSplashForm splash;
    splash.showPainted();

    // From here the program makes its windows and then sleeps: nothing more
    // of the splash is painted until it goes.
    const QImage screen = screenshot();
    QVERIFY(!screen.isNull());
    const QRect area = splash.geometry();
    QVERIFY2(whiteShare(screen, area) > 0.5,
             qPrintable(QStringLiteral("the splash at %1,%2 is %3% white")
                            .arg(area.x())
                            .arg(area.y())
                            .arg(100 * whiteShare(screen, area))));
}

void TestWindowsUnderWindowManager::dialogsBelongToTheMainWindow()
{
    InstalledFakes fakes;
    platform::QtMessageBoxes realBoxes;
    platform::services().messageBoxes = &realBoxes;
    ProgramWindows windows;
    TMainForm* mainForm = windows.MainForm();
    mainForm->show();
    QVERIFY(QTest::qWaitForWindowActive(mainForm));
    // The window manager maximises the main window a moment after it shows.
    QTest::qWait(500);

    // Each is looked at from inside its own event loop, as the operator sees it.
    struct Seen {
        WId transientFor = 0;
        MotifHints hints;
        QRect frame;
        QString title;
    };
    const auto lookAtModal = [](Seen& seen, const std::function<void(QWidget&)>& close) {
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = QApplication::activeModalWidget()));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::qWait(300);
        seen = {transientFor(dialog->winId()), motifHints(dialog->winId()), dialog->frameGeometry(),
                dialog->windowTitle()};
        close(*dialog);
    };

    Seen about;
    QTimer::singleShot(0, this, [&] { lookAtModal(about, [](QWidget& dialog) { dialog.close(); }); });
    mainForm->findChild<QAction*>(QStringLiteral("About1"))->trigger();

    Seen box;
    QTimer::singleShot(0, this, [&] {
        lookAtModal(box, [](QWidget& dialog) {
            qobject_cast<QMessageBox*>(&dialog)->button(QMessageBox::Ok)->click();
        });
    });
    realBoxes.information(QStringLiteral("A box of the main window."));

    const QRect mainFrame = mainForm->frameGeometry();
    QCOMPARE(about.title, QStringLiteral("About TOLM Logger"));
    QCOMPARE(about.transientFor, mainForm->winId());
    QCOMPARE(about.hints.functions & (MotifMinimize | MotifMaximize), 0u);
    QCOMPARE(about.hints.decorations & (MotifMinimizeButton | MotifMaximizeButton), 0u);
    // The about box keeps its own place, over the main window near its
    // top-left corner.
    QVERIFY2(mainFrame.contains(about.frame) && about.frame.left() < 100 && about.frame.top() < 100,
             qPrintable(QStringLiteral("about box at %1,%2").arg(about.frame.x()).arg(about.frame.y())));

    QCOMPARE(box.title, QStringLiteral("Information"));
    QCOMPARE(box.transientFor, mainForm->winId());
    QCOMPARE(box.hints.functions & (MotifMinimize | MotifMaximize), 0u);
    // Centred, give or take the title bars the window manager adds.
    const QPoint offCentre = box.frame.center() - mainFrame.center();
    QVERIFY2(qAbs(offCentre.x()) < 30 && qAbs(offCentre.y()) < 60,
             qPrintable(QStringLiteral("box centre %1,%2, main window centre %3,%4")
                            .arg(box.frame.center().x())
                            .arg(box.frame.center().y())
                            .arg(mainFrame.center().x())
                            .arg(mainFrame.center().y())));
}

// The wait window of a run stays above the main window when the operator
// clicks the main window meanwhile, which raises it.
void TestWindowsUnderWindowManager::theWaitWindowOfARunStaysAboveTheMainWindow()
{
    InstalledFakes fakes;
    ProgramWindows windows;
    TMainForm* mainForm = windows.MainForm();
    mainForm->show();
    QVERIFY(QTest::qWaitForWindowActive(mainForm));
    QTest::qWait(500);

    emit mainForm->session().destroyWindowChanged(true);
    QWidget* waitWindow = windows.DestroyForm();
    QVERIFY(QTest::qWaitForWindowExposed(waitWindow));
    QCOMPARE(transientFor(waitWindow->winId()), mainForm->winId());

    mainForm->raise();
    mainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainForm));
    QTest::qWait(300);
    const QList<WId> order = stackingOrder();
    QVERIFY2(order.indexOf(waitWindow->winId()) > order.indexOf(mainForm->winId()),
             qPrintable(QStringLiteral("stacking %1, wait window %2, main window %3")
                            .arg(QString::number(order.size()), QString::number(waitWindow->winId(), 16),
                                 QString::number(mainForm->winId(), 16))));
    emit mainForm->session().destroyWindowChanged(false);
}

QTEST_MAIN(TestWindowsUnderWindowManager)
#include "tst_windows_under_window_manager.moc"
