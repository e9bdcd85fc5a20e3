/*
 * Checks how TCvVersionInfo turns a version record into readable fields: the four parts of the
 * file version, the build attributes and the descriptive texts. Most tests hand GetInfo a record
 * made by recordWith, so results do not depend on the program being run. Others pass an empty
 * optional or a file path, or rely on the constructor, which loads the running program's own
 * record. A missing record gives a placeholder text in the fields, whereas a record that merely
 * lacks an entry gives an empty string.
 */
#include "cvlib/cv_version_info.h"
#include "settings_fixture.h"

#include <QtTest>

using namespace cvlib;

namespace {

// The private and special texts are filled in whatever the flags say, so a test can show that the
// flags decide whether they are reported.
VersionRecord recordWith(const QString& fileVersion, quint32 flags = 0, quint32 mask = 0x3F)
{
    VersionRecord record;
    record.strings.insert(QStringLiteral("FileVersion"), fileVersion);
    record.strings.insert(QStringLiteral("PrivateBuild"), QStringLiteral("private text"));
    record.strings.insert(QStringLiteral("SpecialBuild"), QStringLiteral("special text"));
    // The fixed part takes the mask first and the flags second, the reverse of this function's
    // parameters.
    record.fixedPart = VersionFixedPart{mask, flags};
    return record;
}

} // namespace

class TestCvVersionInfo : public QObject {
    Q_OBJECT

private slots:
    void fileVersionSplit_data()
    {
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QStringList>("parts");
        const QString na = QStringLiteral("<info not available>");
        QTest::newRow("points") << QStringLiteral("2.1.0.1215") << QStringList{"2", "1", "0", "1215"};
        QTest::newRow("commas") << QStringLiteral("2,1,0,1215") << QStringList{"2", "1", "0", "1215"};
        // The first part is the major version and whatever remains at the end is the build. With
        // two parts, minor and release therefore stay empty and the 1 becomes the build, not the
        // minor version.
        QTest::newRow("two parts") << QStringLiteral("2.1") << QStringList{"2", "", "", "1"};
        QTest::newRow("three parts") << QStringLiteral("2.1.0") << QStringList{"2", "1", "", "0"};
        // The fourth part takes all the remaining text, further separators included, so it reads
        // 4.5.
        QTest::newRow("five parts") << QStringLiteral("1.2.3.4.5") << QStringList{"1", "2", "3", "4.5"};
        // A comma separates only if the text has no point, so 2,1 stays together as the major
        // version.
        QTest::newRow("point wins over comma") << QStringLiteral("2,1.0") << QStringList{"2,1", "", "", "0"};
        // Without a separator all four parts get the placeholder, even though FileVersion itself
        // still returns the text.
        QTest::newRow("no separator") << QStringLiteral("7") << QStringList{na, na, na, na};
        QTest::newRow("empty") << QString() << QStringList{na, na, na, na};
    }

    void fileVersionSplit()
    {
        QFETCH(QString, fileVersion);
        QFETCH(QStringList, parts);
        TCvVersionInfo info;
        info.GetInfo(recordWith(fileVersion));
        QCOMPARE(info.FileVersion(), fileVersion);
        QCOMPARE((QStringList{info.MajorVersion(), info.MinorVersion(), info.Release(), info.Build()}), parts);
    }

    void flags_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<uint>("mask");
        QTest::addColumn<QList<bool>>("debugPreReleasePrivateSpecial");
        QTest::newRow("pre-release") << 0x02u << 0x3Fu << QList<bool>{false, true, false, false};
        // 0x2B is 0x01 + 0x02 + 0x08 + 0x20: debug, pre-release, private and special.
        QTest::newRow("all four") << 0x2Bu << 0x3Fu << QList<bool>{true, true, true, true};
        // A flag counts only if the mask also has its bit: 0x01 & 0x3E is 0, so debug stays off.
        QTest::newRow("debug outside the mask") << 0x01u << 0x3Eu << QList<bool>{false, false, false, false};
        QTest::newRow("private and special") << 0x28u << 0x28u << QList<bool>{false, false, true, true};
        // 0x14 is 0x04 + 0x10, neither of which belongs to the four attributes, so nothing is set
        // even under a full mask.
        QTest::newRow("other bits only") << 0x14u << 0xFFu << QList<bool>{false, false, false, false};
    }

    void flags()
    {
        QFETCH(uint, flags);
        QFETCH(uint, mask);
        QFETCH(QList<bool>, debugPreReleasePrivateSpecial);
        TCvVersionInfo info;
        info.GetInfo(recordWith(QStringLiteral("1.0.0.1"), flags, mask));
        QCOMPARE((QList<bool>{info.AttributeDebug(), info.AttributePreRelease(), info.AttributePrivate(),
                              info.AttributeSpecial()}),
                 debugPreReleasePrivateSpecial);
        // The record always carries both texts, but they come through only with the matching
        // attribute and are empty otherwise.
        QCOMPARE(info.PrivateBuild(), info.AttributePrivate() ? QStringLiteral("private text") : QString());
        QCOMPARE(info.SpecialBuild(), info.AttributeSpecial() ? QStringLiteral("special text") : QString());
    }

    void recordWithoutFixedPartHasNoFlags()
    {
        // All the flag bits are set before the fixed part is removed, so an attribute that still
        // came out true would show that they were read.
        VersionRecord record = recordWith(QStringLiteral("1.2.3.4"), 0x3F);
        record.fixedPart.reset();
        TCvVersionInfo info;
        info.GetInfo(record);
        QVERIFY(!info.AttributeDebug() && !info.AttributePreRelease() && !info.AttributePrivate()
                && !info.AttributeSpecial());
        // The record exists but has no company entry, so the result is an empty string and not the
        // placeholder.
        QCOMPARE(info.CompanyName(), QString());
    }

    void noRecordMeansNothingAvailable()
    {
        TCvVersionInfo info;
        // The type is spelled out so that the call picks the overload for records and not the one
        // for file paths.
        info.GetInfo(std::optional<VersionRecord>());
        const VersionValues& v = info.values();
        const QString na = QStringLiteral("<info not available>");
        for (const QString& text : {v.CompanyName, v.FileDescription, v.FileVersion, v.Internalname, v.LegalCopyright,
                                    v.LegalTradeMarks, v.OriginalFilename, v.ProductName, v.ProductVersion, v.Comments,
                                    v.MajorVersion, v.MinorVersion, v.Release, v.Build, v.PrivateBuild, v.SpecialBuild})
            QCOMPARE(text, na);
        QVERIFY(!v.AttributeDebug && !v.AttributePreRelease && !v.AttributePrivate && !v.AttributeSpecial);
    }

    void programRecordFromTheBuild()
    {
        SettingsFixture fixture;
        // No GetInfo call follows, so these values come from the constructor alone.
        const TCvVersionInfo info;
        QCOMPARE(info.FileVersion(), QStringLiteral("2.1.0.1215"));
        QCOMPARE(info.ProductVersion(), QStringLiteral("2.1.0"));
        QCOMPARE(info.ProductName(), QStringLiteral("TOLM Logger"));
        QCOMPARE(info.CompanyName(), QStringLiteral(EXPECTED_COMPANY_NAME));
        QCOMPARE(info.LegalCopyright(), QStringLiteral(EXPECTED_LEGAL_COPYRIGHT));
        QCOMPARE(info.WebAddress(), QStringLiteral(EXPECTED_WEB_ADDRESS));
        // Any text ends with an empty string, so the next check would prove nothing if the
        // comments were empty.
        QVERIFY(!info.Comments().isEmpty());
        QVERIFY(info.WebAddress().endsWith(info.Comments()));
        QCOMPARE((QStringList{info.MajorVersion(), info.MinorVersion(), info.Release(), info.Build()}),
                 (QStringList{"2", "1", "0", "1215"}));
        QVERIFY(info.AttributePreRelease());
        QVERIFY(!info.AttributeDebug() && !info.AttributePrivate() && !info.AttributeSpecial());
        QCOMPARE(info.Internalname(), QString());
    }

    void otherFilesHaveNoRecord()
    {
        SettingsFixture fixture;
        TCvVersionInfo info;
        // The constructor has already filled in the program's values, so the placeholder here
        // shows that a path without a record clears them. Asking for the program's own path then
        // brings them back on the same object.
        info.GetInfo(QStringLiteral("/usr/bin/something-else"));
        QCOMPARE(info.ProductName(), QStringLiteral("<info not available>"));
        info.GetInfo(fixture.folders().executablePath());
        QCOMPARE(info.ProductName(), QStringLiteral("TOLM Logger"));
    }
};

QTEST_GUILESS_MAIN(TestCvVersionInfo)
#include "tst_cv_version_info.moc"
