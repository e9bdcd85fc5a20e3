/*
 * Checks the about box's texts and link address as plain functions of the version values, with no
 * window involved. Each data function fills a table of flags or comments with the expected text,
 * and Qt Test runs the function of the same name once for each row. valuesWith() turns a row into
 * version values by way of a made-up version record.
 */
#include "about/about_texts.h"

#include <QtTest>

using namespace about;

namespace {

// Stands apart from 0, which means a record that is present with no flags set.
constexpr int noRecord = -1;

// The file version is fixed at 2.1.0.1215, so differences between the rows come from the flags and
// the comments.
cvlib::VersionValues valuesWith(int flags, const QString& comments = QString())
{
    if (flags == noRecord)
        return cvlib::versionValues(std::nullopt);
    cvlib::VersionRecord record;
    record.strings.insert(QStringLiteral("FileVersion"), QStringLiteral("2.1.0.1215"));
    record.strings.insert(QStringLiteral("Comments"), comments);
    record.fixedPart = cvlib::VersionFixedPart{0x3F, quint32(flags)};
    return cvlib::versionValues(record);
}

} // namespace

class TestAboutTexts : public QObject {
    Q_OBJECT

private slots:
    void versionText_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        // The bits combine freely: 0x01 is debug, 0x02 pre-release, 0x08 private and 0x20 special,
        // so 0x2B in the row for all four is their sum. S stands before P whenever both are set.
        QTest::newRow("release") << 0 << "Version: 2.1.0 R";
        QTest::newRow("pre-release, as this program ships") << 0x02 << "Version: 2.1.0 R [Build 1215]";
        QTest::newRow("debug") << 0x01 << "Build 1215 D";
        QTest::newRow("debug pre-release") << 0x03 << "Build 1215 D [Build 1215]";
        QTest::newRow("special and private") << 0x28 << "Version: 2.1.0 R-S-P";
        QTest::newRow("special") << 0x20 << "Version: 2.1.0 R-S";
        QTest::newRow("private pre-release") << 0x0A << "Version: 2.1.0 R-P [Build 1215]";
        QTest::newRow("debug special") << 0x21 << "Build 1215 D-S";
        QTest::newRow("all four") << 0x2B << "Build 1215 D-S-P [Build 1215]";
        // Each of the three version numbers is replaced by the placeholder on its own, and the
        // missing flags count as not debug, hence the R.
        QTest::newRow("no version record")
            << noRecord << "Version: <info not available>.<info not available>.<info not available> R";
    }

    void versionText()
    {
        QFETCH(int, flags);
        QFETCH(QString, text);
        QCOMPARE(aboutVersionText(valuesWith(flags)), text);
    }

    void captionAndBuildNumber()
    {
        // The fixed part is left unset, as the caption and the build number need just the two
        // strings.
        cvlib::VersionRecord record;
        record.strings.insert(QStringLiteral("ProductName"), QStringLiteral("TOLM Logger"));
        record.strings.insert(QStringLiteral("FileVersion"), QStringLiteral("2.1.0.1215"));
        const cvlib::VersionValues v = cvlib::versionValues(record);
        QCOMPARE(aboutCaption(v), QStringLiteral("About TOLM Logger"));
        QCOMPARE(buildNumberText(v), QStringLiteral("Build Number: 1215"));
        QCOMPARE(buildNumberText(valuesWith(noRecord)), QStringLiteral("Build Number: <info not available>"));
    }

    void linkTarget_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<QString>("target");
        const QString site = QStringLiteral("https://www.tolm.example");
        // The second argument of aboutLinkTarget is the program's own site. Comments that match it
        // without the scheme give https; another address gets http in front.
        QTest::newRow("the program's own site keeps its scheme") << 0 << "www.tolm.example" << site;
        QTest::newRow("any other address") << 0 << "www.example.org" << "http://www.example.org";
        QTest::newRow("no comments") << 0 << "" << "";
        QTest::newRow("no version record") << noRecord << "" << "";
    }

    void linkTarget()
    {
        QFETCH(int, flags);
        QFETCH(QString, comments);
        QFETCH(QString, target);
        QCOMPARE(aboutLinkTarget(valuesWith(flags, comments), QStringLiteral("https://www.tolm.example")), target);
    }
};

// No widgets are created, so the tests run without a display.
QTEST_GUILESS_MAIN(TestAboutTexts)
#include "tst_about_texts.moc"
