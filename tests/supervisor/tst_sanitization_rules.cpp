/*
 * Checks the rules that decide whether a run may start on a medium and what may be certified
 * afterwards, along with the storage of the settings behind them. The storage cases write through
 * one profile object and read through a new one, then look at raw keys as well. The parsing cases
 * feed in hand-typed lists with good and bad entries mixed. The rule tables are run against the
 * settings from siteSettings, so a change to its types or minimums alters the meaning of many
 * rows.
 */
#include "supervisor/certificate_settings.h"
#include "supervisor/sanitization_rules.h"
#include "supervisor/sanitization_settings.h"

#include "cvlib/ini_profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace supervisor;

Q_DECLARE_METATYPE(supervisor::BeforeRun)

namespace {

// The site the rule tables assume: HDD needs 5000 gauss and Tape 2800.5, Floppy Disk is marked
// magnetic but has no minimum, and USB Stick is marked flash. Rows such as 4999.9 or 2800 gauss
// sit just under these figures.
SanitizationSettings siteSettings()
{
    SanitizationSettings settings;
    settings.flashMediaTypes = {QStringLiteral("USB Stick")};
    settings.magneticMediaTypes = {QStringLiteral("Floppy Disk")};
    settings.minimumFields = {{QStringLiteral("HDD"), 5000}, {QStringLiteral("Tape"), 2800.5}};
    return settings;
}

} // namespace

class TestSanitizationRules : public QObject {
    Q_OBJECT

private slots:
    void settingsKeepTheirValuesInTheSupervisorSections()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("TOLM_Logger.ini"));
        {
            cvlib::IniProfile file(path);
            // With nothing saved yet, loading gives the same values as a default-constructed
            // object.
            QCOMPARE(loadSanitizationSettings(file), SanitizationSettings{});
        }
        SanitizationSettings settings = siteSettings();
        settings.flashDegauss = FlashDegaussChoice::Refuse;
        settings.magneticMediaTypes = {QStringLiteral("Floppy Disk"), QStringLiteral("ZIP Disk")};
        {
            // This profile goes out of scope before the next one opens the file, so the values
            // compared have been through the file.
            cvlib::IniProfile file(path);
            QVERIFY(saveSanitizationSettings(file, settings));
        }
        QCOMPARE(loadSanitizationSettings(cvlib::IniProfile(path)), settings);

        // Where the supervisor window's persistent controls of these names
        // keep their values.
        const cvlib::IniProfile file(path);
        // The round trip would still pass if saving and loading changed a key name together, but
        // settings already on disk would be lost. Reading the raw keys catches that.
        const QString edits = QStringLiteral("Window_SupervisorForm_Edit_Boxes");
        // Whole numbers are stored without decimals, a fraction with a point: 5000 and 2800.5.
        QCOMPARE(file.readString(edits, QStringLiteral("CvEditMinimumGauss"), QString()),
                 QStringLiteral("HDD=5000; Tape=2800.5"));
        QCOMPARE(file.readString(edits, QStringLiteral("CvEditFlashMediaTypes"), QString()),
                 QStringLiteral("USB Stick"));
        QCOMPARE(file.readString(edits, QStringLiteral("CvEditMagneticMediaTypes"), QString()),
                 QStringLiteral("Floppy Disk; ZIP Disk"));
        QVERIFY(file.readBool(QStringLiteral("Window_SupervisorForm_Check_Boxes"),
                              QStringLiteral("CvCheckRefuseFlashDegauss"), false));
    }

    void certificateSettingsAreKeptAndReadBack()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("TOLM_Logger.ini"));
        QCOMPARE(loadCertificateSettings(cvlib::IniProfile(path)).assetTagField, QStringLiteral("Media Remarks"));
        CertificateSettings settings;
        // The second person leaves the last two parts empty. They must come back as empty strings
        // although the stored text leaves them out.
        settings.people = {{"J Bloggs", "Degaussing Technician", "+44 113 496 0000", "Shred Co"},
                           {"A Smith", "Supervisor", "", ""}};
        settings.makes = {{"WD", "Western Digital"}, {"ST", "Seagate"}};
        settings.ratedFields = {{QStringLiteral("HDD"), 10000}};
        settings.location = QStringLiteral("Unit 4, Leeds");
        settings.assetTagField = QStringLiteral("Media Class");
        settings.dataBackedUp = QStringLiteral("No");
        settings.postSanitizationClassification = QStringLiteral("Unclassified");
        settings.attestation = QStringLiteral("We attest it.");
        settings.logoFile = QStringLiteral("/srv/logo.bmp");
        settings.paper = CertificatePaperChoice::Letter;
        settings.destination = QStringLiteral("Recycling Facility");
        {
            cvlib::IniProfile file(path);
            QVERIFY(saveCertificateSettings(file, settings));
        }
        QCOMPARE(loadCertificateSettings(cvlib::IniProfile(path)), settings);
        // Where earlier versions kept the destination, and the lists on a
        // line each.
        const cvlib::IniProfile file(path);
        QCOMPARE(file.readString(QStringLiteral("Window_SupervisorForm_Edit_Boxes"), QStringLiteral("CvEditDestination"),
                                 QString()),
                 QStringLiteral("Recycling Facility"));
        // Semicolons part the people and bars part the fields, all on one line. The empty parts at
        // the end of the second person are dropped with their bars.
        QCOMPARE(file.readString(QStringLiteral("Certificate_Settings"), QStringLiteral("People"), QString()),
                 QStringLiteral("J Bloggs | Degaussing Technician | +44 113 496 0000 | Shred Co; A Smith | Supervisor"));
    }

    void certificateEntriesAreCheckedOneByOne()
    {
        CertificateSettingsEntries entries;
        // Two people survive. The line without a name, the repeated name (case is ignored), "call
        // me" as the third part and the line of five parts each give a problem. Runs of blanks
        // inside a name shrink to one, while its case is kept.
        entries.people = QStringLiteral(" j  bloggs | Technician \n| no name\nJ Bloggs | again\nA Smith|||Acme\n"
                                        "B Brown | T | call me\nC | a | b | c | d");
        // ST has no make after it and wd repeats WD in another case, so one entry remains.
        entries.makes = QStringLiteral("WD | Western Digital\nST\nwd | twice");
        entries.ratedFields = QStringLiteral("HDD=10000; Tape=lots");
        entries.logoFile = QStringLiteral("/no/such/logo.bmp");
        // The callback answers whether the logo can be read; returning false makes it unreadable
        // without touching the disk.
        const CheckedCertificateSettings checked =
            checkCertificateEntries(entries, [](const QString&) { return false; });
        QCOMPARE(checked.settings.people,
                 (QList<CertificatePerson>{{"j bloggs", "Technician", "", ""}, {"A Smith", "", "", "Acme"}}));
        QCOMPARE(checked.settings.makes, (QList<PartNumberMake>{{"WD", "Western Digital"}}));
        // Four from the people, two from the makes, one from Tape=lots and one from the logo. They
        // keep the order of the entries, which the first and last checks rely on.
        QCOMPARE(checked.problems.size(), 8);
        QVERIFY(checked.problems.first().startsWith(QStringLiteral("The person \"| no name\"")));
        QVERIFY(checked.problems.last().startsWith(QStringLiteral("The logo \"/no/such/logo.bmp\" cannot be read")));

        // Found whatever the case; the longest beginning wins.
        CertificateSettings settings = checked.settings;
        // WD10 is added after WD, so taking the first match would give Western Digital for
        // wd10ezex.
        settings.makes.append({QStringLiteral("WD10"), QStringLiteral("WD Blue")});
        QCOMPARE(personNamed(settings, QStringLiteral("J BLOGGS"))->title, QStringLiteral("Technician"));
        QVERIFY(!personNamed(settings, QString()));
        QCOMPARE(makeOfPartNumber(settings, QStringLiteral("wd10ezex")), QStringLiteral("WD Blue"));
        QCOMPARE(makeOfPartNumber(settings, QStringLiteral("WD20")), QStringLiteral("Western Digital"));
        QCOMPARE(makeOfPartNumber(settings, QStringLiteral("X")), QString());
    }

    void minimumFieldTableIsReadEntryByEntry()
    {
        QStringList problems;
        // Blanks around names and numbers are dropped and empty entries between semicolons are
        // skipped. Of HDD and hdd the first is kept, and the second goes without a problem being
        // noted, unlike a repeated person or make.
        const QList<MinimumField> minimums =
            parseMinimumFields(QStringLiteral(" HDD = 5000 ;Tape=abc; =7; SSD; hdd=10; LTO 7=3000.5;;"), &problems);
        QCOMPARE(minimums, (QList<MinimumField>{{QStringLiteral("HDD"), 5000}, {QStringLiteral("LTO 7"), 3000.5}}));
        QCOMPARE(problems, (QStringList{"Tape=abc", "=7", "SSD"}));
        // A repeated type is dropped whatever its case, keeping the first spelling.
        QCOMPARE(parseMediaTypeList(QStringLiteral(" USB Stick ;sd card; usb stick;")),
                 (QStringList{"USB Stick", "sd card"}));
    }

    // Machine D only degausses, B can also crush and C only crushes. On B, mode 1 erases, 2
    // crushes and 3 does both. A question or refusal is expected where flash would be degaussed
    // and not crushed.
    void flashMediaBeforeARun_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<char>("machine");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<BeforeRun>("expected");
        QTest::newRow("SSD on a degausser") << "SSD" << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("SSD, erase only") << "SSD" << 'B' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("SSD, erase, refused") << "SSD" << 'B' << 1 << true << BeforeRun::Refuse;
        QTest::newRow("SSD, crush") << "SSD" << 'B' << 2 << true << BeforeRun::Start;
        QTest::newRow("SSD, erase and crush") << "SSD" << 'B' << 3 << true << BeforeRun::Start;
        // The mode is the same as for an erase on B, but on a crusher it does not lead to
        // degaussing, so the run starts.
        QTest::newRow("SSD on a crusher") << "SSD" << 'C' << 1 << true << BeforeRun::Start;
        QTest::newRow("flash type marked by the supervisor") << "usb stick" << 'D' << 1 << true << BeforeRun::Refuse;
        QTest::newRow("HDD on a degausser") << "HDD" << 'D' << 1 << true << BeforeRun::Start;
        QTest::newRow("Tape, erase only") << "Tape" << 'B' << 1 << false << BeforeRun::Start;
        // Typed by hand: flash named anywhere in the text, in any case.
        QTest::newRow("NVMe SSD") << "NVMe SSD" << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("nvme alone") << "nvme" << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("ssd in lower case, padded") << "  ssd " << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("SSDs") << "2 SSDs" << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("Flash drive") << "Flash drive" << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("flashdrive in one word") << "Kingston flashdrive" << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("USB stick not on the list") << "USB-Stick 32GB" << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("SD card") << "SD card" << 'D' << 1 << false << BeforeRun::AskFirst;
        // SD sits inside a longer word here, so matching it as a whole word would miss this card.
        QTest::newRow("microSDXC") << "SanDisk microSDXC" << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("eMMC") << "EMMC module" << 'D' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("M.2") << "m.2 2280" << 'B' << 1 << false << BeforeRun::AskFirst;
        QTest::newRow("supervisor's type inside the text") << "Blue USB Stick 8GB" << 'D' << 1 << true
                                                           << BeforeRun::Refuse;
        QTest::newRow("NVMe SSD, crush") << "NVMe SSD" << 'B' << 2 << false << BeforeRun::Start;
        // Names that only look like flash.
        QTest::newRow("SDLT tape") << "SDLT 320" << 'D' << 1 << false << BeforeRun::Start;
        QTest::newRow("SAS HDD") << "SAS HDD" << 'D' << 1 << false << BeforeRun::Start;
        QTest::newRow("model number with M2 inside") << "DLTM2X" << 'D' << 1 << false << BeforeRun::Start;
        // The letters ssd run across Glassdisk, so a plain substring search would ask about it.
        QTest::newRow("word holding ssd") << "Glassdisk" << 'D' << 1 << false << BeforeRun::Start;
    }

    void flashMediaBeforeARun()
    {
        QFETCH(QString, mediaType);
        QFETCH(char, machine);
        QFETCH(int, mode);
        QFETCH(bool, refuse);
        QFETCH(BeforeRun, expected);
        SanitizationSettings settings = siteSettings();
        settings.flashDegauss = refuse ? FlashDegaussChoice::Refuse : FlashDegaussChoice::Warn;
        QCOMPARE(flashCheckBeforeRun(settings, mediaType, machine, mode), expected);
    }

    // The advice names only what the machine can do instead.
    void flashBoxesNameTheReason()
    {
        // A B machine can crush, so the text points to its own modes; a D machine cannot, so the
        // text below sends the user to a crusher.
        QCOMPARE(flashDegaussQuestion(QStringLiteral("SSD"), 'B'),
                 QStringLiteral("Degaussing does not sanitize flash media.\r\n\r\nThe media type is SSD and this run "
                                "only degausses. Choose Crush or Erase & Crush to destroy the medium.\r\n\r\n"
                                "Start the degaussing anyway?"));
        QCOMPARE(flashDegaussQuestion(QStringLiteral(" NVMe SSD "), 'D'),
                 QStringLiteral("Degaussing does not sanitize flash media.\r\n\r\nThe media type is NVMe SSD and this "
                                "machine only degausses: it cannot sanitize flash media. Use a crusher to destroy the "
                                "medium.\r\n\r\nStart the degaussing anyway?"));
        QVERIFY(flashDegaussRefusal(QStringLiteral("SSD"), 'B')
                    .endsWith(QStringLiteral("\r\n\r\nThe supervisor does not allow such a run.")));
    }

    // The below column says the field fell short of a minimum; purge and destruct say what can be
    // certified. They are separate because a run can lack a purge without being below, as for
    // Unknown media, or be below and still certify destruction.
    void whatARunCertifies_data()
    {
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("gauss");
        QTest::addColumn<bool>("below");
        QTest::addColumn<bool>("purge");
        QTest::addColumn<bool>("destruct");
        QTest::newRow("degaussed above the minimum") << "HDD" << "Degaussed" << "9120" << false << true << false;
        QTest::newRow("degaussed at the minimum") << "HDD" << "Degaussed" << "5000" << false << true << false;
        QTest::newRow("degaussed below the minimum") << "HDD" << "Degaussed" << "4999.9" << true << false << false;
        // With a minimum of 5000 to meet, an unreadable field counts as below it.
        QTest::newRow("field not a number") << "HDD" << "Degaussed" << "n/a" << true << false << false;
        // Floppy Disk is marked magnetic and has no minimum, so even 10 gauss certifies a purge.
        QTest::newRow("no minimum for the type") << "Floppy Disk" << "Degaussed" << "10" << false << true << false;
        QTest::newRow("type in another case") << "hdd" << "Degaussed" << "9120" << false << true << false;
        QTest::newRow("Unknown media") << "Unknown" << "Degaussed" << "9120" << false << false << false;
        QTest::newRow("a type not marked magnetic") << "LTO Cleaner" << "Degaussed" << "9120" << false << false << false;
        QTest::newRow("flash type of the site") << "USB Stick" << "Degaussed" << "9120" << false << false << false;
        // Without a minimum nothing can be below it, but a purge still needs a field that is a
        // number above zero; the next row gives 0.
        QTest::newRow("field not a number, no minimum") << "Floppy Disk" << "Degaussed" << "n/a" << false << false
                                                        << false;
        QTest::newRow("field of nothing, no minimum") << "Floppy Disk" << "Degaussed" << "0" << false << false
                                                      << false;
        QTest::newRow("not magnetic, but crushed too") << "Unknown" << "Degaussed and Crushed" << "9120" << false
                                                       << false << true;
        // 2800 is under 2800.5, which costs the purge; crushing certifies destruction regardless.
        QTest::newRow("below, but crushed too") << "Tape" << "Degaussed and Crushed" << "2800" << true << false << true;
        QTest::newRow("crushed") << "HDD" << "Crushed" << "0" << false << false << true;
        // Zero gauss is not reported as below 5000, since the result does not say the medium was
        // degaussed.
        QTest::newRow("failed run") << "HDD" << "FAILED - Motor Stalled" << "0" << false << false << false;
        // A result that merely begins with Degaussed is not taken as one. The question mark stops
        // a 9000 gauss run from certifying anything, and whatARunCertifies expects this row alone
        // to be flagged as unrecognised.
        QTest::newRow("unrecognised result") << "HDD" << "Degaussed?" << "9000" << false << false << false;
        QTest::newRow("SSD degaussed") << "SSD" << "Degaussed" << "9000" << false << false << false;
        QTest::newRow("SSD degaussed and crushed") << "SSD" << "Degaussed and Crushed" << "9000" << false << false
                                                   << true;
    }

    void whatARunCertifies()
    {
        QFETCH(QString, mediaType);
        QFETCH(QString, result);
        QFETCH(QString, gauss);
        QFETCH(bool, below);
        QFETCH(bool, purge);
        QFETCH(bool, destruct);
        const SanitizationSettings settings = siteSettings();
        QCOMPARE(fieldBelowMinimum(settings, mediaType, result, gauss), below);
        const SanitizationAssessment assessment = assessRun(settings, mediaType, result, gauss);
        QCOMPARE(assessment.belowMinimum, below);
        QCOMPARE(assessment.purgeCertified(), purge);
        QCOMPARE(assessment.destructCertified(), destruct);
        QCOMPARE(assessment.certified(), purge || destruct);
        // A failed run is a known result, so it leaves this flag unset.
        QCOMPARE(assessment.unrecognised, result == QLatin1String("Degaussed?"));
    }

    // An empty note means there is nothing to explain. In these rows text is expected where a
    // degaussed medium went without its certificate: too weak a field, no field reported, or flash
    // media.
    void shortfallNoteSaysWhy_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("gauss");
        QTest::addColumn<QString>("note");

        QTest::newRow("below the minimum") << "HDD" << "Degaussed" << " 4200 "
                                           << "Record 7: 4200 gauss is below this site's minimum of 5000 gauss for "
                                              "HDD media \u2014 not certified as purged";
        QTest::newRow("below a fractional minimum") << "Tape" << "Degaussed" << "2800"
                                                    << "Record 7: 2800 gauss is below this site's minimum of 2800.5 "
                                                       "gauss for Tape media \u2014 not certified as purged";
        // An empty reading gets its own wording, as there is no figure to set against the 5000.
        QTest::newRow("no field reported") << "HDD" << "Degaussed" << ""
                                           << "Record 7: no field strength was reported, and this site's minimum "
                                              "for HDD media is 5000 gauss \u2014 not certified as purged";
        QTest::newRow("flash degaussed") << "NVMe SSD" << "Degaussed" << "9000"
                                         << "Record 7: NVMe SSD is flash media, which degaussing does not sanitize "
                                            "\u2014 not certified as sanitized";
        QTest::newRow("site's flash type degaussed") << "USB Stick" << "Degaussed" << "9000"
                                                     << "Record 7: USB Stick is flash media, which degaussing does "
                                                        "not sanitize \u2014 not certified as sanitized";
        QTest::newRow("at the minimum") << "HDD" << "Degaussed" << "5000" << "";
        QTest::newRow("no minimum for the type") << "Floppy Disk" << "Degaussed" << "10" << "";
        // 2800 is below 2800.5, but crushing has certified the medium, so no note is due.
        QTest::newRow("below, but crushed too") << "Tape" << "Degaussed and Crushed" << "2800" << "";
        QTest::newRow("flash, crushed too") << "SSD" << "Degaussed and Crushed" << "9000" << "";
        QTest::newRow("flash crushed") << "SSD" << "Crushed" << "0" << "";
        QTest::newRow("failed run") << "HDD" << "FAILED - Motor Stalled" << "0" << "";
    }

    void shortfallNoteSaysWhy()
    {
        QFETCH(QString, type);
        QFETCH(QString, result);
        QFETCH(QString, gauss);
        QFETCH(QString, note);
        QCOMPARE(shortfallNote(siteSettings(), QStringLiteral("7"), type, result, gauss), note);
    }

    void belowMinimumWarningText()
    {
        // The reading arrives as text and the minimum as a number, which is printed without
        // decimals when whole.
        QCOMPARE(belowMinimumWarning(QStringLiteral("HDD"), QStringLiteral("4200"), 5000),
                 QStringLiteral("The reported field of 4200 gauss is below this site's minimum of 5000 gauss for HDD "
                                "media: the medium is not certified as purged."));
    }
};

QTEST_GUILESS_MAIN(TestSanitizationRules)
#include "tst_sanitization_rules.moc"
