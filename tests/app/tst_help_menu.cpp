// The main window's "&Help" menu: the about box beside the main window, and
// the guide beside the program.

#include "app_fixture.h"

#include "app/main_form.h"
#include "app/program_windows.h"

#include "about/about_box.h"
#include "fakes/fake_desktop_services.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace app;

class TestHelpMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalledFakes> m_fakes;
    // Lives as long as the test object, unlike the fakes, so init() empties its list before each
    // test.
    FakeDesktopServices m_desktop;

private slots:
    void init()
    {
        m_fakes = std::make_unique<InstalledFakes>();
        m_desktop.opened.clear();
        platform::services().desktop = &m_desktop;
    }
    // Ends the fakes of one test before init() makes the next set, so two sets are never installed
    // together.
    void cleanup() { m_fakes.reset(); }

    void aboutOpensBesideTheMovedMainWindow()
    {
        ProgramWindows windows;
        TMainForm* form = windows.MainForm();
        TAboutBox* box = windows.AboutBox();
        form->setWindowState(Qt::WindowNoState);
        form->resize(1000, 600);
        form->show();

        // The same box is opened twice, so its place has to be worked out at each opening and not
        // just at the first.
        for (const QPoint corner : {QPoint(120, 60), QPoint(10, 300)}) {
            form->move(corner);
            QPoint boxCorner;
            bool shownModal = false;
            // The modal box holds trigger() until it is closed. The timer is therefore set
            // beforehand: it fires in the box's own event loop, notes what it sees and clicks OK
            // to let the test go on.
            QTimer::singleShot(0, box, [&] {
                boxCorner = box->frameGeometry().topLeft();
                shownModal = box->isModal() && box->isVisible();
                box->OKButton->click();
            });
            form->findChild<QAction*>(QStringLiteral("About1"))->trigger();

            QVERIFY(shownModal);
            // With the main window's frame at (120, 60) the box belongs at (140, 100).
            QCOMPARE(boxCorner, form->frameGeometry().topLeft() + QPoint(20, 40));
        }
        QVERIFY(!box->ProgramIcon->pixmap().isNull());
        QCOMPARE(box->windowTitle(), QStringLiteral("About TOLM Logger"));
    }

    void helpFileOpensTheGuideBesideTheProgram()
    {
        QTemporaryDir programDir;
        m_fakes->folders.setExecutablePath(programDir.filePath(QStringLiteral("TOLM_Logger")));
        TMainForm form;

        form.findChild<QAction*>(QStringLiteral("HelpFile1"))->trigger();
        // The guide does not exist yet, so the operator gets one box and nothing is opened.
        QCOMPARE(m_fakes->boxes.shown.size(), 1);
        QVERIFY(m_desktop.opened.isEmpty());

        const QString guide = programDir.filePath(QStringLiteral("TOLM Logger Help.html"));
        QVERIFY(writeFile(guide, "<html/>"));
        // The same window finds the file now, so its presence is checked at each choice of the
        // menu entry.
        form.findChild<QAction*>(QStringLiteral("HelpFile1"))->trigger();
        QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl::fromLocalFile(guide)});
    }
};

QTEST_MAIN(TestHelpMenu)
#include "tst_help_menu.moc"
