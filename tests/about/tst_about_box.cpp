/*
 * Drives a real about box with simulated mouse clicks and compares its labels, message boxes and
 * opened addresses with what is expected. The box reaches the desktop and the message boxes
 * through platform::services(), where each test finds recording fakes in place of the real ones. A
 * test that needs a particular version record hands it to the box's CvVersionInfo before show(),
 * because the labels are filled at showing.
 */
#include "about/about_box.h"
#include "about/about_messages.h"
#include "about/clickable_label.h"

#include "cvlib/cv_version_info.h"
#include "fakes/fake_desktop_services.h"
#include "fakes/fake_message_boxes.h"
#include "platform/services.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// The text expected wherever the version record has no value to give.
const QString na = QStringLiteral("<info not available>");

// A complete record in which just the flags and the comments vary. The flags decide the form of
// the version text, and the comments hold the web address.
cvlib::VersionRecord recordWith(quint32 flags, const QString& comments)
{
    cvlib::VersionRecord record;
    record.strings.insert(QStringLiteral("ProductName"), QStringLiteral("TOLM Logger"));
    record.strings.insert(QStringLiteral("CompanyName"), QStringLiteral("TOLM"));
    record.strings.insert(QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) TOLM"));
    record.strings.insert(QStringLiteral("FileVersion"), QStringLiteral("2.1.0.1215"));
    record.strings.insert(QStringLiteral("Comments"), comments);
    record.fixedPart = cvlib::VersionFixedPart{0x3F, flags};
    return record;
}

QStringList shownTexts(const TAboutBox& box)
{
    return {box.windowTitle(),           box.ProductNameLabel->text(), box.VersionLabel->text(),
            box.CompanyNameLabel->text(), box.CopyrightLabel->text(),   box.wwwLabel->text()};
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

    FakeMessageBoxes m_boxes;
    FakeDesktopServices m_desktop;

private slots:
    // Qt Test calls this before each test function. The fakes are members and outlive a single
    // test, so their recordings are emptied and `opens` is set back to true after the test that
    // turns it off.
    void init()
    {
        m_boxes.shown.clear();
        m_desktop.opened.clear();
        m_desktop.opens = true;
        platform::services().messageBoxes = &m_boxes;
        platform::services().desktop = &m_desktop;
    }

    void cleanup() { platform::services() = {}; }

    void showsTheProgramsOwnRecord()
    {
        TAboutBox box;
        // Until the first showing the title holds no product name; show() completes it.
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        box.show();

        // The address label is compared with the comments as they stand, while the click below
        // must open the full address given by EXPECTED_WEB_ADDRESS.
        const QString site = box.CvVersionInfo->Comments();
        QCOMPARE(shownTexts(box),
                 (QStringList{"About TOLM Logger", "TOLM Logger", "Version: 2.1.0 R [Build 1215]",
                              EXPECTED_COMPANY_NAME, EXPECTED_LEGAL_COPYRIGHT, site}));
        QVERIFY(box.size().width() >= 216 && box.size().height() >= 203);

        QTest::mouseClick(box.wwwLabel, Qt::LeftButton);
        QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl(QStringLiteral(EXPECTED_WEB_ADDRESS))});
        QVERIFY(m_boxes.shown.isEmpty());
    }

    // The texts follow the version record at every showing.
    void refillsAtEveryShowing()
    {
        TAboutBox box;
        // Debug puts the build number first with a D, and pre-release adds it again in brackets.
        box.CvVersionInfo->GetInfo(recordWith(cvlib::versionFlagDebug | cvlib::versionFlagPreRelease,
                                              QStringLiteral("www.example.org")));
        box.show();
        QCOMPARE(box.VersionLabel->text(), QStringLiteral("Build 1215 D [Build 1215]"));
        // Closes the dialog, so that the next show() is a new showing and fills the labels again.
        box.accept();

        box.CvVersionInfo->GetInfo(
            recordWith(cvlib::versionFlagSpecialBuild | cvlib::versionFlagPrivateBuild, QStringLiteral("www.example.org")));
        box.show();
        // Without the debug flag the version number and R come back, and without pre-release the
        // bracketed build number must be gone.
        QCOMPARE(box.VersionLabel->text(), QStringLiteral("Version: 2.1.0 R-S-P"));

        QTest::mouseClick(box.wwwLabel, Qt::LeftButton);
        QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.org"))});
    }

    void noVersionRecord()
    {
        TAboutBox box;
        // The first showing fills the labels from the program's own record, so the second one
        // proves that no old text stays behind when the record is missing.
        box.show();
        box.accept();
        box.CvVersionInfo->GetInfo(std::nullopt);
        box.show();

        QCOMPARE(shownTexts(box),
                 (QStringList{"About " + na, na, "Version: " + na + "." + na + "." + na + " R", na, na, na}));
        // Not taken for markup, and not cut: the box widens for the long text.
        QCOMPARE(box.ProductNameLabel->textFormat(), Qt::PlainText);
        // The version line holds the placeholder three times, for the three numbers of the
        // version, which makes it very long.
        QVERIFY(box.width() >= box.VersionLabel->sizeHint().width());
        // There is no address to go to.
        QTest::mouseClick(box.wwwLabel, Qt::LeftButton);
        // The click must do nothing at all: neither an attempt to open an empty address nor an
        // error box.
        QVERIFY(m_desktop.opened.isEmpty());
        QVERIFY(m_boxes.shown.isEmpty());
    }

    void versionClickShowsTheBuildNumber()
    {
        TAboutBox box;
        box.show();
        QTest::mouseClick(box.VersionLabel, Qt::LeftButton);

        QCOMPARE(m_boxes.shown.size(), 1);
        QCOMPARE(m_boxes.shown[0].kind, platform::MessageBoxes::Kind::Information);
        QCOMPARE(m_boxes.shown[0].buttons, platform::MessageBoxes::Buttons::Ok);
        QCOMPARE(m_boxes.shown[0].text, QStringLiteral("Build Number: 1215"));
    }

    void linkWithoutBrowserIsReported()
    {
        TAboutBox box;
        box.CvVersionInfo->GetInfo(recordWith(0, QStringLiteral("www.example.org")));
        box.show();
        // The fake now reports failure but still records the address, so one attempt and one error
        // box are both expected.
        m_desktop.opens = false;

        QTest::mouseClick(box.wwwLabel, Qt::LeftButton);

        QCOMPARE(m_desktop.opened.size(), 1);
        QCOMPARE(m_boxes.texts(), QStringList{about::WebPageNotOpenedMessage() + "http://www.example.org"});
        QCOMPARE(m_boxes.shown[0].kind, platform::MessageBoxes::Kind::Error);
    }

    void sitsBesideTheMainWindowWhereverItMoved()
    {
        QWidget mainWindow;
        mainWindow.resize(400, 300);
        TAboutBox box;
        // The same box is used for both corners, so a position remembered from the first showing
        // would fail the second. With the main window's frame at 300,200 the box belongs at
        // 320,240; at 40,420 it belongs at 60,460.
        for (const QPoint corner : {QPoint(300, 200), QPoint(40, 420)}) {
            mainWindow.move(corner);
            mainWindow.show();
            box.placeBeside(mainWindow.frameGeometry().topLeft());
            box.show();
            QCOMPARE(box.frameGeometry().topLeft(), mainWindow.frameGeometry().topLeft() + QPoint(20, 40));
            // OK has to hide the box as well as set the result, or the next round would not be a
            // new showing.
            QTest::mouseClick(box.OKButton, Qt::LeftButton);
            QVERIFY(!box.isVisible());
            QCOMPARE(box.result(), int(QDialog::Accepted));
        }
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
