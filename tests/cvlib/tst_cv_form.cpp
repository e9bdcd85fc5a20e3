/*
 * Checks how a TCvForm placed on a QWidget restores that window's position and size from an ini
 * file and writes them back when the window is destroyed. A test plants a section named after the
 * window, or none, then builds the window through makeWindow, which loads the placement, and
 * compares frameGeometry. Other tests destroy the window and then read the file or build the
 * window again. The settings fixture is shared state and has to outlive the windows built on it.
 */
#include "cvlib/cv_component.h"
#include "cvlib/cv_form.h"
#include "settings_fixture.h"

#include <QWidget>
#include <QScreen>
#include <QtTest>

using cvlib::TCvForm;

namespace {

// A window as designed: named, placed and sized, with its placement
// component, loaded the way window building does it.
std::unique_ptr<QWidget> makeWindow(const QString& name, QRect designed, QSize minimum = QSize())
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    if (minimum.isValid())
        window->setMinimumSize(minimum);
    window->move(designed.topLeft());
    window->resize(designed.size());
    // The window owns the component, so destroying the window destroys it too, and that is when
    // the placement is written.
    auto* placement = new TCvForm(window.get());
    placement->setIniFolder(QStringLiteral("TOLM"));
    // Loading has to come last: the section is found by the object name, and a later move or
    // resize would overwrite the restored placement.
    cvlib::LoadComponents(window.get());
    return window;
}

const QRect printDesign(530, 93, 400, 300);

} // namespace

class TestCvForm : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SettingsFixture> m_fixture;

private slots:
    // QtTest calls init() and cleanup() around each data row as well, so a row gets its own
    // fixture. Windows local to a test are gone before cleanup() runs, so their final write still
    // finds the fixture.
    void init() { m_fixture = std::make_unique<SettingsFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void firstStartOpensAt100100InDesignedSize()
    {
        auto window = makeWindow(QStringLiteral("PrintForm"), printDesign);
        // Without a stored section the designed corner (530, 93) gives way to (100, 100), while
        // the designed size stays. Loading alone writes no file.
        QCOMPARE(window->frameGeometry(), QRect(100, 100, 400, 300));
        QVERIFY(!m_fixture->exists());
    }

    void keptPlacement_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QRect>("expected");
        // QRect takes x first, so Left=-2000 and Top=50 become (-2000, 50). A hidden window keeps
        // such a position as stored.
        QTest::newRow("beyond the left edge") << QByteArray("Top=50\nLeft=-2000\nWidth=640\nHeight=480\n")
                                             << QRect(-2000, 50, 640, 480);
        // Once the section exists, a missing key falls back to the design: Left stays 530 and does
        // not become 100.
        QTest::newRow("only top") << QByteArray("Top=70\n") << QRect(530, 70, 400, 300);
        QTest::newRow("keys in any case and order") << QByteArray("HEIGHT=200\nleft=10\n") << QRect(10, 93, 400, 200);
        QTest::newRow("unreadable width keeps it") << QByteArray("Width=abc\n") << QRect(530, 93, 400, 300);
        // Zero and negative numbers are replaced by 500, unlike unreadable text, which leaves the
        // designed size.
        QTest::newRow("unusable sizes") << QByteArray("Width=0\nHeight=-3\n") << QRect(530, 93, 500, 500);
    }

    void keptPlacement()
    {
        QFETCH(QByteArray, section);
        QFETCH(QRect, expected);
        m_fixture->plant("[Window_PrintForm]\n" + section);
        auto window = makeWindow(QStringLiteral("PrintForm"), printDesign);
        QCOMPARE(window->frameGeometry(), expected);
    }

    // A kept placement off the screen, from a screen since removed or a
    // larger resolution, is brought onto the screen once the window shows.
    void shownWindowIsKeptOnTheScreen_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("beyond the left edge") << QByteArray("Top=50\nLeft=-2000\nWidth=640\nHeight=480\n");
        QTest::newRow("above the top") << QByteArray("Top=-300\nLeft=40\n");
        QTest::newRow("past the bottom right") << QByteArray("Top=5000\nLeft=5000\n");
        QTest::newRow("larger than the screen") << QByteArray("Top=0\nLeft=0\nWidth=9000\nHeight=9000\n");
    }

    void shownWindowIsKeptOnTheScreen()
    {
        QFETCH(QByteArray, section);
        m_fixture->plant("[Window_PrintForm]\n" + section);
        auto window = makeWindow(QStringLiteral("PrintForm"), printDesign);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect screen = window->screen()->availableGeometry();
        // The position may settle some time after the window is exposed, so the check is retried.
        // The whole frame must fit, so the 9000 by 9000 row passes only if the window is also
        // shrunk.
        QTRY_VERIFY2(screen.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(screen.width())
                                    .arg(screen.height())));
    }

    void windowLimitsStillApply()
    {
        m_fixture->plant("[Window_DatabaseForm]\nTop=5\nLeft=6\nWidth=100\nHeight=200\n");
        auto window = makeWindow(QStringLiteral("DatabaseForm"), QRect(0, 0, 615, 366), QSize(615, 366));
        // The stored 100 by 200 lies below the minimum size, so the window ends up 615 by 366, but
        // at the stored corner.
        QCOMPARE(window->frameGeometry(), QRect(6, 5, 615, 366));
    }

    void placementIsKeptWhenTheWindowGoes()
    {
        auto window = makeWindow(QStringLiteral("PrintForm"), printDesign);
        window->move(120, 80);
        window->resize(640, 480);
        // Destroying the window triggers the write, so the file can be read only after this.
        window.reset();
        QCOMPARE(m_fixture->contents(),
                 QByteArray("[Info]\nApplication=TOLM_Logger\n[Window_PrintForm]\nTop=80\nLeft=120\nWidth=640\nHeight=480\n"));
    }

    void shownWindowComesBackWhereItWas()
    {
        auto window = makeWindow(QStringLiteral("PrintForm"), printDesign);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->move(210, 160);
        window->resize(450, 320);
        // The outer frame is recorded while the window is still visible, since hiding and
        // destroying follow.
        const QRect outer = window->frameGeometry();
        window->hide();
        window.reset();

        auto again = makeWindow(QStringLiteral("PrintForm"), printDesign);
        // Before showing, the window system has not yet added a frame, so only the corner can be
        // compared. The full rectangle is checked after show().
        QCOMPARE(again->frameGeometry().topLeft(), outer.topLeft());
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        QCOMPARE(again->frameGeometry(), outer);
    }

    void unwritableFolderIsSilent()
    {
        // A plain file stands where the settings folder should be, so no subfolder can be created
        // under it. Loading must then act like a first start, and the write on destruction must
        // leave the file alone.
        QFile blocker(m_fixture->root() + QStringLiteral("/not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_fixture->folders().setRoamingAppDataPath(blocker.fileName());
        auto window = makeWindow(QStringLiteral("PrintForm"), printDesign);
        QCOMPARE(window->frameGeometry(), QRect(100, 100, 400, 300));
        window.reset();
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }
};

QTEST_MAIN(TestCvForm)
#include "tst_cv_form.moc"
