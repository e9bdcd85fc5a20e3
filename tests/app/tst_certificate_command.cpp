// "TOLM_Logger --certificate", "--check-certificate" and "--public-key":
// the real program with no display, and openssl as a customer would use it.

#include "records/database_archive.h"
#include "records/record_database.h"
#include "records/record_fields.h"
#include "support/stored_records.h"
#include "support/test_environment.h"

#include <QDir>
#include <QProcess>
#include <QRectF>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Holds what a test can see of one finished program. An exit code of -1 stands for a run that did
// not end by itself, so it never equals the 0, 1 or 2 that the tests expect.
struct Run {
    int exitCode = -1;
    QString output;
};

// Runs the program to its end and hands back its exit code and standard output. XDG_DATA_HOME puts
// the station's own files under `dataHome`, away from those of the user who runs the tests, and
// the display variables are taken out so that a run needing a screen fails here.
Run runProgram(const QString& dataHome, const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TOLM_LOGGER_PATH), arguments);
    // Waits up to a minute. If the program cannot be started or does not end in that time, the
    // default Run goes back: exit code -1 and no output.
    if (!program.waitForFinished(60000))
        return {};
    // After a crash QProcess has no meaningful exit code, so -1 is put in its place. Standard
    // error is not read: a message the tests look for must come on standard output.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput())};
}

// One record whose serial and remarks carry its number, so that a test can name or edit a single
// record by its text: number 4 gives "SN-4" and "rack 4". The remarks are what the program's
// messages call the Asset Tag.
records::RecordFields storedRun(int number, const QString& mediaType, const QString& result)
{
    records::RecordFields fields;
    fields[records::RecordField::Date] = QStringLiteral("05 Mar 2026");
    fields[records::RecordField::MediaOwner] = QStringLiteral("Acme Bank");
    fields[records::RecordField::MediaType] = mediaType;
    fields[records::RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
    fields[records::RecordField::MediaRemarks] = QStringLiteral("rack %1").arg(number);
    fields[records::RecordField::MagneticFieldGauss] = QStringLiteral("9100");
    fields[records::RecordField::Result] = result;
    return fields;
}

// Stores the runs as the program does, its chain remembered by the station
// whose data folder is `dataHome`. Record 2 failed; record 3 is an SSD.
void storeRecords(const QString& path, int count, const QString& dataHome)
{
    // The chain's memory is written here before the program has run in this folder, so the folder
    // has to be made first. A failure ends the whole test program, because a QVERIFY in a helper
    // would leave only the helper.
    if (!QDir().mkpath(dataHome + QStringLiteral("/TOLM/TOLM_Logger")))
        qFatal("the test's data folder cannot be made");
    // With a count of 5, records 1, 4 and 5 are degaussed HDDs, record 2 is the failed HDD and
    // record 3 a degaussed SSD. The tests choose their record numbers by this.
    const auto run = [](int number) {
        const QString result = number == 2 ? QStringLiteral("FAILED - Motor Stalled") : QStringLiteral("Degaussed");
        const QString type = number == 3 ? QStringLiteral("SSD") : QStringLiteral("HDD");
        return storedRun(number, type, result);
    };
    // The memory must lie exactly where the program looks for it when XDG_DATA_HOME is `dataHome`.
    // Otherwise the program would not know this chain, and the case of a deleted chain that the
    // station still remembers could not be tested.
    test_support::StoreOptions options;
    options.chainMemoryPath = dataHome + QStringLiteral("/TOLM/TOLM_Logger/TOLM_Logger.chains");
    if (!test_support::storeRecords(path, count, run, options))
        qFatal("the test database cannot be made");
}

// A PDF page of A4 that paints a white box at `box` (points from the top
// left) and writes `text` in it: how a page is edited without touching
// what it was signed with.
QByteArray coverPage(const QRectF& box, const QByteArray& text)
{
    // PDF counts y from the bottom of the page, while `box` counts from the top, hence 842 (the
    // page height) minus the bottom edge. A box from y 100 to 110 is painted from 732 upwards, and
    // its text stands on 734. The 4 extra points of width cover the end of the old word. `text`
    // goes into a PDF string as it is, so it must hold no parentheses or backslashes.
    const QByteArray content = QStringLiteral("1 1 1 rg %1 %2 %3 %4 re f 0 0 0 rg BT /F1 10 Tf %1 %5 Td (")
                                   .arg(box.x())
                                   .arg(842 - box.bottom())
                                   .arg(box.width() + 4)
                                   .arg(box.height())
                                   .arg(842 - box.bottom() + 2)
                                   .toLatin1()
        + text + ") Tj ET\n";
    // The place in this list is the object's number: the first entry is object 1, and references
    // such as "4 0 R" count on it. An object put in between would need all later references
    // changed. The content ends with a newline, which /Length counts too.
    const QList<QByteArray> objects = {
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Resources<</Font<</F1 5 0 R>>>>/Contents 4 0 R>>",
        "<</Length " + QByteArray::number(content.size()) + ">>\nstream\n" + content + "endstream",
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    // A PDF reader finds objects by their byte position, so each position is noted just before its
    // object is appended. The first one is 9, the length of the header line.
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, for the free entry 0 that the format
    // demands: 5 objects make "0 6". /Size in the trailer is the same number.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry has to be exactly 20 bytes long: ten digits, then ten more characters with the
    // space before the newline among them. Offset 9 becomes "0000000009 00000 n ".
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size " + QByteArray::number(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A file that cannot be opened reads as empty, just like an empty one. Callers notice it only by
// what they then look for in the bytes.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file. False comes back both when it cannot be opened and when fewer bytes
// were taken than given.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// The signed statement as text, taken from the PDF's metadata, where it stands in base64 between
// two tags. 16 is the length of the opening tag. The tag must be there: without it the search
// gives -1 and the cut would start at byte 15.
QString embeddedStatementOf(const QByteArray& pdf)
{
    const qsizetype start = pdf.indexOf("<tolm:statement>") + 16;
    return QString::fromUtf8(QByteArray::fromBase64(pdf.mid(start, pdf.indexOf("</tolm:statement>") - start)));
}

// Each test makes certificates with the real program and checks them with it again, mostly after
// changing a file in between. The home folder is one for the whole class, so PDFs and other files
// of earlier tests stay in it. Only the database, its chain, the remembered chains and the
// certificate numbers start afresh, in init().
class TestCertificateCommand : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Full path of the database, set by init(). Its chain file lies beside it, under the same name
    // with ".chain" added.
    QString m_database;

    QString path(const QString& name) const { return m_home.filePath(name); }
    Run run(const QStringList& arguments) const { return runProgram(m_home.path(), arguments); }
    // `records` is a number or a range such as "4-5", and `output` a file name within the home
    // folder. A certificate that is made gives exit code 0, a refused one 2.
    Run certify(const QString& records, const QString& output) const
    {
        return run({"--certificate", records, "--database", m_database, "--output", path(output)});
    }
    // Three exit codes are told apart: 0 when the certificate and the records agree, 1 when
    // something was found changed, and 2 when nothing could be compared, for instance because the
    // records are not at hand.
    Run check(const QString& file) const { return run({"--check-certificate", path(file), "--database", m_database}); }

    // Where the page shows a word, in points.
    QRectF wordBox(const QString& pdf, const QString& text) const
    {
        // With -bbox, pdftotext lists every word with its corners, measured from the top left as
        // coverPage() expects them. The first match counts, and an empty rectangle comes back when
        // the word is not found.
        QProcess bbox;
        bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        bbox.waitForFinished(30000);
        const QString html = QString::fromUtf8(bbox.readAllStandardOutput());
        // The word must fill the whole element, so "SSD" does not match a longer word that
        // contains it. It is escaped because it may hold characters with a meaning in the pattern.
        const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                     "yMax=\"([0-9.]+)\">%1</word>")
                                          .arg(QRegularExpression::escape(text)));
        const QRegularExpressionMatch m = word.match(html);
        return m.hasMatch() ? QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))
                            : QRectF();
    }

private slots:
    void initTestCase()
    {
        // The macro gets an empty string when both tools are found, and otherwise the text of what
        // is required. openssl is asked for only in the one test that uses it.
        TOLM_REQUIRE_ENVIRONMENT(QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()
                                         || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
                                     ? QStringLiteral("qpdf and poppler-utils are installed")
                                     : QString());
    }

    // Qt Test calls this before every test function and every data row, so each one may spoil the
    // database and chain as it likes.
    void init()
    {
        m_database = path(QStringLiteral("records.csv"));
        // The remembered chains must go together with the database, or the station would still
        // know the chain of the row before. Without the file of certificate numbers, counting
        // begins at 1 again, which the tests that expect "No. 1" rely on. On the very first call
        // none of these files exist, and the failed removal is of no account.
        for (const QString& file : {m_database, m_database + QStringLiteral(".chain"),
                                    path(QStringLiteral("TOLM/TOLM_Logger/TOLM_Logger.chains")),
                                    path(QStringLiteral("TOLM/TOLM_Logger/TOLM_Logger.certificates"))})
            QFile::remove(file);
        storeRecords(m_database, 5, m_home.path());
    }

    // The steps build on each other: one certificate is made and checked, then its statement is
    // changed in a copy, then the database is edited, and at last the edited record is to be
    // certified. Records 4 and 5 are taken because both are degaussed HDDs, so both count as
    // sanitized.
    void certificateChecksCleanAndTamperingFails()
    {
        const Run made = certify(QStringLiteral("4-5"), QStringLiteral("certificate.pdf"));
        QCOMPARE(made.exitCode, 0);
        QVERIFY2(made.output.contains(QStringLiteral("Certificate of Sanitization No. 1 of 2 records (2 certified as "
                                                     "sanitized) written to %1: ")
                                          .arg(path("certificate.pdf"))),
                 qPrintable(made.output));
        // Expected only in a home folder where no certificate was made before. Test functions run
        // in the order they are declared and init() leaves other files alone, so a test that makes
        // a certificate must not be put ahead of this one.
        QVERIFY(made.output.contains(QStringLiteral("A new station key was made")));

        const Run checked = check(QStringLiteral("certificate.pdf"));
        QCOMPARE(checked.exitCode, 0);
        QVERIFY2(checked.output.contains(QStringLiteral("The signature is valid")), qPrintable(checked.output));
        QVERIFY(checked.output.contains(QStringLiteral("shows exactly what its signed statement says")));
        // What was checked, for the reader to see.
        QVERIFY(checked.output.contains(QStringLiteral("The statement vouches for 2 records, 2 certified as sanitized "
                                                       "and 0 not, with every field the certificate prints of them:")));
        QVERIFY(checked.output.contains(QStringLiteral("  Record 5: 05 Mar 2026 , HDD serial number SN-5 of Acme "
                                                       "Bank: Sanitized: Purge")));
        QVERIFY(checked.output.contains(
            QStringLiteral("All 2 records of the certificate (2 certified, 0 not certified) match the database")));

        // One byte of the embedded statement changed: a record's serial.
        QByteArray tampered = readBytes(path("certificate.pdf"));
        // The base64 is cut out, decoded, edited and put back in the same place. 16 is again the
        // length of the opening tag.
        const qsizetype start = tampered.indexOf("<tolm:statement>") + 16;
        const qsizetype length = tampered.indexOf("</tolm:statement>") - start;
        QByteArray statement = QByteArray::fromBase64(tampered.mid(start, length));
        QVERIFY(statement.contains("\nserial: SN-5\n"));
        // "SN-8" is as long as "SN-5", so the base64 keeps its length too and all byte positions
        // in the PDF still hold. The signature is the only thing left to notice the change.
        statement.replace("\nserial: SN-5\n", "\nserial: SN-8\n");
        tampered.replace(start, length, statement.toBase64());
        QVERIFY(writeBytes(path(QStringLiteral("tampered.pdf")), tampered));
        const Run bad = check(QStringLiteral("tampered.pdf"));
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.output.contains(QStringLiteral("The signature does not match: the statement was changed after it "
                                                    "was signed.")),
                 qPrintable(bad.output));

        // A record edited in the database after the certificate was made.
        QByteArray database = readBytes(m_database);
        // Only the database file changes, not the chain. Among five records "rack 4" occurs once,
        // so record 4 differs and record 5 still matches, which makes "1 of the 2" below.
        database.replace("rack 4", "rack 9");
        QVERIFY(writeBytes(m_database, database));
        const Run edited = check(QStringLiteral("certificate.pdf"));
        QCOMPARE(edited.exitCode, 1);
        QVERIFY2(edited.output.contains(QStringLiteral("Record 4: its Asset Tag differs from the certificate")),
                 qPrintable(edited.output));
        QVERIFY(edited.output.contains(QStringLiteral("1 of the 2 records of the certificate no longer match")));

        // Such a record is certified no more.
        const Run refused = certify(QStringLiteral("4"), QStringLiteral("again.pdf"));
        // Code 2, not 1: this run was asked to make something and did not, and no file may be left
        // behind either.
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.output.contains(QStringLiteral("Record 4 cannot be certified: the record chain does not prove "
                                                        "it. The check of the chain (TOLM_Logger --verify) finds: "
                                                        "record 4: changed since it was stored")),
                 qPrintable(refused.output));
        QVERIFY(!QFile::exists(path("again.pdf")));
    }

    // The supervisor archived the database after the certificate was made:
    // records 4 and 5 of the new database are others. The check finds the
    // certified ones in the archive the new chain goes on from, and says
    // which archive to bring when it is not at hand.
    void aCertificateOfArchivedRecordsIsCheckedInTheArchive()
    {
        QCOMPARE(certify(QStringLiteral("4-5"), QStringLiteral("certificate.pdf")).exitCode, 0);
        const QString archive = path(QStringLiteral("archive.csv"));
        {
            // The database object lives in this block only, so it is gone before the program opens
            // the same file.
            records::RecordDatabase database(m_database);
            // The same memory that the program reads: the new chain must be remembered there, or
            // the program would find a chain it does not know.
            database.setChainMemoryPath(path(QStringLiteral("TOLM/TOLM_Logger/TOLM_Logger.chains")));
            records::RecordLines lines;
            // The lines are loaded first, since the chain is attached to them.
            QVERIFY(database.load(lines).ok && database.attachChain(lines).ok);
            QCOMPARE(records::archiveDatabase(database, archive).outcome, records::ArchiveOutcome::Archived);
            // The order matters: the records are archived while they are still in the database,
            // then the lines in memory and the file are emptied, and only then is the chain begun
            // anew, before the first new record is stored.
            lines.clear();
            QVERIFY(database.startEmpty().ok);
            QVERIFY(database.restartChain().ok);
            // These become records 1 to 5 of the new database. Its records 4 and 5 hold "SN-14"
            // and "SN-15", so a check by record number alone would report a difference where the
            // right records are merely elsewhere.
            for (int number = 11; number <= 15; ++number)
                QVERIFY(database.storeRecord(lines, storedRun(number, QStringLiteral("HDD"), "Degaussed")).ok);
        }

        const Run found = check(QStringLiteral("certificate.pdf"));
        QCOMPARE(found.exitCode, 0);
        QVERIFY2(found.output.contains(QStringLiteral("The database %1 was started anew since: the certified records "
                                                      "were archived.\nAll 2 records of the certificate (2 certified, 0 "
                                                      "not certified) match the archive %2.")
                                           .arg(m_database, archive)),
                 qPrintable(found.output));

        // The archive is moved away from the path under which it was made. The program can still
        // name that path but finds nothing there.
        const QString elsewhere = path(QStringLiteral("elsewhere.csv"));
        QVERIFY(QFile::rename(archive, elsewhere));
        const Run away = check(QStringLiteral("certificate.pdf"));
        QCOMPARE(away.exitCode, 2);
        QVERIFY2(away.output.contains(QStringLiteral("The records of the certificate are not those of the database %1: "
                                                     "it was started anew when its records were archived to %2, which "
                                                     "is not at hand. Check the certificate against the archive: "
                                                     "TOLM_Logger --check-certificate FILE --database \"%2\"")
                                          .arg(m_database, archive)),
                 qPrintable(away.output));
        // An archive that is absent is no sign of a change, so the message must not speak of
        // records that differ.
        QVERIFY(!away.output.contains(QStringLiteral("differ")));

        // Something of its name that cannot be read as a database.
        QVERIFY(QDir().mkpath(archive));
        // A folder now stands under the archive's name: the path exists, yet no records can be
        // read from it. That too is code 2, with a message of its own.
        const Run unreadable = check(QStringLiteral("certificate.pdf"));
        QCOMPARE(unreadable.exitCode, 2);
        QVERIFY2(unreadable.output.contains(QStringLiteral("The records of the certificate are not those of the "
                                                           "database %1, which was started anew after an archive, "
                                                           "and the archive cannot be checked: ")
                                                .arg(m_database)),
                 qPrintable(unreadable.output));
        // The folder has to go before a file can be written under the same name.
        QVERIFY(QDir(archive).removeRecursively());

        // An archive changed since is no proof: said, as a change in the
        // database is.
        QByteArray archived = readBytes(elsewhere);
        // The edited copy is put where the archive was, and the moved one stays as it is. Now the
        // records can be compared and one differs, so the code is 1.
        archived.replace("rack 4", "rack 9");
        QVERIFY(writeBytes(archive, archived));
        const Run edited = check(QStringLiteral("certificate.pdf"));
        QCOMPARE(edited.exitCode, 1);
        QVERIFY2(edited.output.contains(
                     QStringLiteral("In the archive %1: Record 4: its Asset Tag differs from the certificate").arg(archive)),
                 qPrintable(edited.output));
    }

    // Each way seen of making a certificate say what is not so. Record 2
    // failed; the database tampering makes it read "Degaussed".
    void tamperingIsRefused_data()
    {
        // `tamper` picks the branch in the test. The next two columns are what a new certificate
        // must give after the tampering, and an empty text leaves that attempt out. The last two
        // are what the check of a certificate made beforehand must give.
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<int>("certificateExit");
        QTest::addColumn<QString>("certificateSays");
        QTest::addColumn<int>("checkExit");
        QTest::addColumn<QString>("checkSays");
        const QString unproved = QStringLiteral("Record 2 cannot be certified: the record chain does not prove it.");
        QTest::newRow("another record's statement in the PDF")
            << "statement pasted" << 0 << "" << 1
            << "Page 1: its QR code's statement is ";
        // The overlay hides the old word from the eye, but the page's text still holds it. That is
        // why the message quotes both words.
        QTest::newRow("the page edited to show an uncertified SSD as an HDD of another customer")
            << "page edited" << 0 << "" << 1
            << "Page 1, record 3, Media Type: the page shows \"HDD SSD\" where its signed statement prints \"SSD\".";
        QTest::newRow("record and its chain entry's hash edited")
            << "hash column" << 2 << unproved << 1 << "Record 2: its Result differs from the certificate";
        QTest::newRow("record edited, its chain entry removed")
            << "entry removed" << 2 << unproved << 1 << "Record 2: its Result differs from the certificate";
        QTest::newRow("chain deleted while the station remembers it")
            << "chain deleted" << 2 << unproved << 1
            << "The record chain no longer proves the certified records from record 1 on: The chain file";
        // The check passes here, unlike in the other rows: the earlier certificate covers records
        // 1 and 2, which are untouched. Record 2 failed, hence one certified and one not. Only the
        // new line, which has no chain entry, is refused.
        QTest::newRow("a line appended by hand")
            << "appended" << 2 << "Record 6 cannot be certified: the record chain does not prove it." << 0
            << "All 2 records of the certificate (1 certified, 1 not certified) match the database";
    }

    void tamperingIsRefused()
    {
        QFETCH(QString, tamper);
        QFETCH(int, certificateExit);
        QFETCH(QString, certificateSays);
        QFETCH(int, checkExit);
        QFETCH(QString, checkSays);
        // Made while all was well.
        QCOMPARE(certify(QStringLiteral("1-2"), QStringLiteral("before.pdf")).exitCode, 0);
        // All three certificates are made for every row, though each row uses only some of them:
        // "before" is checked after changes to the database, "ssd" is the PDF that gets altered,
        // and "first" lends its statement.
        QCOMPARE(certify(QStringLiteral("3"), QStringLiteral("ssd.pdf")).exitCode, 0);
        QCOMPARE(certify(QStringLiteral("1"), QStringLiteral("first.pdf")).exitCode, 0);

        QString checked = QStringLiteral("before.pdf");
        QByteArray database = readBytes(m_database);
        QByteArray chain = readBytes(m_database + QStringLiteral(".chain"));
        // Gives the start and length of a record's line in the chain file, its newline included.
        // The newline before the number and the space after it keep 2 from matching 12 or 20. The
        // line must not be the first of the file. With a start at 50 and the newline at 120, the
        // length is 71.
        const auto entry = [&](int number) {
            const qsizetype at = chain.indexOf("\n" + QByteArray::number(number) + ' ') + 1;
            return std::pair(at, chain.indexOf('\n', at) + 1 - at);
        };
        if (tamper == QLatin1String("statement pasted")) {
            QByteArray pdf = readBytes(path("ssd.pdf"));
            const QByteArray other = readBytes(path("first.pdf"));
            const auto tag = [](const QByteArray& bytes) {
                const qsizetype start = bytes.indexOf("<tolm:statement>") + 16;
                return std::pair(start, bytes.indexOf("</tolm:statement>") - start);
            };
            const auto [at, size] = tag(pdf);
            const auto [otherAt, otherSize] = tag(other);
            // The statement put in is a genuine one with its own valid signature, so the signature
            // alone cannot give it away. What is at odds is the QR code on the page, which still
            // carries the statement of record 3.
            pdf.replace(at, size, other.mid(otherAt, otherSize));
            QVERIFY(writeBytes(path("pasted.pdf"), pdf));
            checked = QStringLiteral("pasted.pdf");
        } else if (tamper == QLatin1String("page edited")) {
            // The cover is laid exactly where pdftotext finds "SSD". The metadata and the QR code
            // stay as they were, so only what the page shows has changed.
            QVERIFY(writeBytes(path("cover.pdf"), coverPage(wordBox(path("ssd.pdf"), QStringLiteral("SSD")), "HDD")));
            QProcess qpdf;
            qpdf.start(QStringLiteral("qpdf"), {path("ssd.pdf"), QStringLiteral("--overlay"), path("cover.pdf"),
                                                QStringLiteral("--"), path("edited.pdf")});
            QVERIFY(qpdf.waitForFinished(30000));
            // qpdf ends with 3 when it wrote the file but had warnings, which is good enough here.
            QVERIFY2(qpdf.exitCode() == 0 || qpdf.exitCode() == 3, qpdf.readAllStandardError().constData());
            checked = QStringLiteral("edited.pdf");
            // What a reader of the page now sees.
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {path("edited.pdf"), QStringLiteral("-")});
            QVERIFY(text.waitForFinished(30000));
            QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("HDD")));
        } else if (tamper == QLatin1String("appended")) {
            // The line is well formed and ends like a stored one, but nothing is added to the
            // chain for it.
            database += records::makeRecordLine(6, storedRun(6, QStringLiteral("HDD"), QStringLiteral("Degaussed")))
                            .toUtf8()
                + "\r\n";
        } else {
            // Shared by the three remaining rows: the failed record now claims success. They
            // differ in what is done to the chain to go with it.
            database.replace("FAILED - Motor Stalled", "Degaussed");
            if (tamper == QLatin1String("hash column")) {
                // The database has no heading line, so index 1 is record 2. Splitting at the
                // newline leaves the carriage return behind, and it is chopped off because the
                // hash is taken of the line without its ending.
                QByteArray line = database.split('\n').at(1);
                line.chop(line.endsWith('\r') ? 1 : 0);
                const auto [at, size] = entry(2);
                // A chain line is a list of parts separated by spaces, with the record number
                // first and the line's hash second. Only the hash is replaced to suit the edited
                // record, and the other parts stay as stored. The newline lost in trimming is
                // added again.
                QList<QByteArray> fields = chain.mid(at, size).trimmed().split(' ');
                fields[1] = records::chain::lineHash(line);
                chain.replace(at, size, fields.join(' ') + '\n');
            } else if (tamper == QLatin1String("entry removed")) {
                const auto [at, size] = entry(2);
                // The whole line goes, so that record 3's entry follows directly on record 1's.
                chain.remove(at, size);
            }
        }
        // Both files are written back in every row but the one that deletes the chain. For the two
        // rows that alter only a PDF these are the same bytes as before.
        QVERIFY(writeBytes(m_database, database));
        if (tamper == QLatin1String("chain deleted"))
            QVERIFY(QFile::remove(m_database + QStringLiteral(".chain")));
        else
            QVERIFY(writeBytes(m_database + QStringLiteral(".chain"), chain));

        if (!certificateSays.isEmpty()) {
            // Asks for the record that was tampered with: 6 is the appended line, 2 the edited
            // one. No row may leave "after.pdf" behind, since the home folder is shared by all of
            // them.
            const Run made = certify(tamper == QLatin1String("appended") ? QStringLiteral("6") : QStringLiteral("2"),
                                     QStringLiteral("after.pdf"));
            QCOMPARE(made.exitCode, certificateExit);
            QVERIFY2(made.output.contains(certificateSays), qPrintable(made.output));
            QVERIFY(!QFile::exists(path("after.pdf")));
        }
        const Run result = check(checked);
        // The text is compared before the exit code, so that a failure shows what the program
        // said.
        QVERIFY2(result.output.contains(checkSays), qPrintable(result.output));
        QCOMPARE(result.exitCode, checkExit);
    }

    // A certificate made in German is checked in German, whatever language
    // the checking program speaks, and signs what an English one signs.
    void aGermanCertificateIsCheckedInItsLanguage()
    {
        // Record 3 is the SSD, whose outcome is "NOT CERTIFIED". The certificate is made with
        // --language, while the check below is run without it, so the check has to learn the
        // language from the PDF.
        const Run made = run({"--language", "de", "--certificate", "3", "--database", m_database, "--output",
                              path("german.pdf")});
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path("german.pdf"), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Datenträger")));
        const Run checked = check(QStringLiteral("german.pdf"));
        QVERIFY2(checked.exitCode == 0, qPrintable(checked.output));
        QVERIFY(checked.output.contains(QStringLiteral("shows exactly what its signed statement says")));
        // The statement is the program's own language's.
        QVERIFY(embeddedStatementOf(readBytes(path("german.pdf"))).contains(QStringLiteral("\noutcome: NOT CERTIFIED")));

        // Claiming another language does not make the German words pass for
        // what the statement says in it.
        QByteArray relabelled = readBytes(path("german.pdf"));
        // Both language codes have two letters, so the PDF keeps its length. The comparison that
        // follows makes sure the text was found at all: otherwise an unchanged file would be
        // checked.
        relabelled.replace("<rdf:li>de</rdf:li></rdf:Bag></dc:language>", "<rdf:li>en</rdf:li></rdf:Bag></dc:language>");
        QVERIFY(relabelled != readBytes(path("german.pdf")));
        QVERIFY(writeBytes(path("relabelled.pdf"), relabelled));
        const Run relabelledCheck = check(QStringLiteral("relabelled.pdf"));
        QVERIFY2(relabelledCheck.exitCode == 1, qPrintable(relabelledCheck.output));
    }

    // No certificate names another customer's media: records of several
    // owners make one certificate each, numbered on.
    void recordsOfSeveralOwnersMakeOneCertificateEach()
    {
        {
            // Records 6 and 7 are added through the chain, as the program would store them, so
            // that the range 4-7 holds two provable records of each owner.
            records::RecordDatabase database(m_database);
            database.setChainMemoryPath(path(QStringLiteral("TOLM/TOLM_Logger/TOLM_Logger.chains")));
            records::RecordLines lines;
            QVERIFY(database.load(lines).ok);
            QVERIFY(database.attachChain(lines).ok);
            for (int number = 6; number <= 7; ++number) {
                records::RecordFields fields = storedRun(number, QStringLiteral("HDD"), QStringLiteral("Degaussed"));
                fields[records::RecordField::MediaOwner] = QStringLiteral("Other Corp");
                QVERIFY(database.storeRecord(lines, fields).ok);
            }
        }
        const Run mixed = certify(QStringLiteral("4-7"), QStringLiteral("mixed.pdf"));
        // Without --per-owner a mixed range is refused as a whole, not cut down to the first
        // owner.
        QCOMPARE(mixed.exitCode, 2);
        QVERIFY2(mixed.output.contains(QStringLiteral("The records belong to 2 media owners (Acme Bank, Other Corp)")),
                 qPrintable(mixed.output));
        QVERIFY(!QFile::exists(path("mixed.pdf")));

        // With --per-owner, --output names a folder instead of a file, and it is made beforehand.
        QVERIFY(QDir().mkpath(path("batch")));
        const Run made = run({"--certificate", "4-7", "--database", m_database, "--per-owner", "--output", path("batch")});
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        const QStringList files = QDir(path("batch")).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        // Each name holds the first record of its certificate and the owner, here 4 and 6. The
        // list is sorted by name, so the order is fixed.
        QCOMPARE(files, (QStringList{"certificate-4-Acme Bank.pdf", "certificate-6-Other Corp.pdf"}));
        // The numbers start at 1 although the mixed request came first: a refused request uses up
        // no number.
        QVERIFY2(made.output.contains(QStringLiteral("No. 1 of 2 records")), qPrintable(made.output));
        QVERIFY(made.output.contains(QStringLiteral("No. 2 of 2 records")));
        // Each PDF must name its own customer and not the other one, and must pass the check by
        // itself.
        for (const QString& file : files) {
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {path("batch/" + file), QStringLiteral("-")});
            QVERIFY(text.waitForFinished(30000));
            const QString shown = QString::fromUtf8(text.readAllStandardOutput());
            const bool acme = file.contains(QStringLiteral("Acme"));
            QVERIFY(shown.contains(acme ? QStringLiteral("Acme Bank") : QStringLiteral("Other Corp")));
            QVERIFY(!shown.contains(acme ? QStringLiteral("Other Corp") : QStringLiteral("Acme Bank")));
            QCOMPARE(check(QStringLiteral("batch/") + file).exitCode, 0);
        }
        // The next certificate takes the next number, never one given before.
        const Run next = certify(QStringLiteral("1"), QStringLiteral("next.pdf"));
        QVERIFY2(next.output.contains(QStringLiteral("No. 3 of 1 record")), qPrintable(next.output));
    }

    // The database, its chain, the station's own files and anything else
    // that is not a PDF are never written over.
    void outputsThatAreNotCertificatesAreRefused_data()
    {
        QTest::addColumn<QString>("output");
        // DATABASE and HOME are placeholders, filled in by the test. Qt Test builds this table
        // before it calls init(), so `m_database` cannot be counted on here.
        QTest::newRow("the database") << "DATABASE";
        QTest::newRow("its chain") << "DATABASE.chain";
        QTest::newRow("the remembered chains") << "HOME/TOLM/TOLM_Logger/TOLM_Logger.chains";
        QTest::newRow("the certificate numbers") << "HOME/TOLM/TOLM_Logger/TOLM_Logger.certificates";
        QTest::newRow("a text file") << "HOME/notes.txt";
    }

    void outputsThatAreNotCertificatesAreRefused()
    {
        QFETCH(QString, output);
        output.replace(QStringLiteral("DATABASE"), m_database).replace(QStringLiteral("HOME"), m_home.path());
        // The station's own files are there once it has made a certificate.
        QCOMPARE(certify(QStringLiteral("1"), QStringLiteral("first.pdf")).exitCode, 0);
        // Only the text file is still absent at this point. The others exist and must keep their
        // real content, so nothing is written over them.
        if (!QFile::exists(output))
            QVERIFY(writeBytes(output, "notes"));
        const QByteArray before = readBytes(output);
        const Run refused = run({"--certificate", "1", "--database", m_database, "--output", output});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.output.contains(QStringLiteral("a certificate is never written over it")),
                 qPrintable(refused.output));
        // Compared byte for byte. In the row of the certificate numbers this also shows that a
        // refused request does not enter a number.
        QCOMPARE(readBytes(output), before);
        // A certificate, though, may be made again in its place.
        QCOMPARE(certify(QStringLiteral("1"), QStringLiteral("again.pdf")).exitCode, 0);
        // The same request twice: whatever the first one found, the second finds a certificate in
        // its place and must be allowed to replace it.
        QCOMPARE(certify(QStringLiteral("1"), QStringLiteral("again.pdf")).exitCode, 0);
    }

    // Follows what a customer does with nothing but openssl: take the station's public key, split
    // the statement into the signed text and the signature, and verify one against the other.
    void customerChecksWithOpensslAndTheKeptPublicKey()
    {
        TOLM_REQUIRE_ENVIRONMENT(QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()
                                     ? QStringLiteral("openssl is installed")
                                     : QString());
        const QString pdf = path(QStringLiteral("one.pdf"));
        QCOMPARE(certify(QStringLiteral("5"), QStringLiteral("one.pdf")).exitCode, 0);
        // Asked for after a certificate was made, so that the station has its key by now. The
        // output is stored as it comes and serves as the key file for both checks below.
        const Run key = run({"--public-key"});
        QCOMPARE(key.exitCode, 0);
        QVERIFY(key.output.contains(QStringLiteral("-----BEGIN PUBLIC KEY-----")));
        QVERIFY(writeBytes(path("station.pem"), key.output.toUtf8()));

        // The statement as the QR code or the PDF's metadata gives it.
        const QByteArray statement = embeddedStatementOf(readBytes(pdf)).toUtf8();
        // Everything before this word is what was signed, the newline ahead of it included. A body
        // that is one byte shorter or longer would not verify. The signature follows in base64, 11
        // characters on, the length of "signature: ".
        const qsizetype signature = statement.indexOf("signature: ");
        QVERIFY(writeBytes(path("body"), statement.left(signature)));
        QVERIFY(writeBytes(path("sig"), QByteArray::fromBase64(statement.mid(signature + 11).trimmed())));
        QProcess openssl;
        // With -rawin openssl takes the body as the message itself, not as a digest made
        // beforehand. It ends with 0 only when the signature fits.
        openssl.start(QStringLiteral("openssl"), {"pkeyutl", "-verify", "-pubin", "-inkey", path("station.pem"),
                                                  "-rawin", "-in", path("body"), "-sigfile", path("sig")});
        QVERIFY(openssl.waitForFinished(30000));
        QCOMPARE(openssl.exitCode(), 0);

        // The same statement, as a scanner saves it (CR LF at its end),
        // checks with the program too.
        QVERIFY(writeBytes(path("statement.txt"), statement + "\r\n"));
        // The input is plain text this time, not a PDF, so there is no page to compare. With --key
        // the signature is checked against the public key the customer kept.
        const Run checked =
            run({"--check-certificate", path("statement.txt"), "--database", m_database, "--key", path("station.pem")});
        QCOMPARE(checked.exitCode, 0);
        QVERIFY2(checked.output.contains(QStringLiteral("All 1 records of the certificate (1 certified, 0 not "
                                                        "certified) match")),
                 qPrintable(checked.output));
    }

    void wrongRequestsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no output") << QStringList{"--certificate", "1"} << "Usage: TOLM_Logger --certificate";
        QTest::newRow("bad records") << QStringList{"--certificate", "1-x", "--output", "x.pdf"}
                                     << "\"1-x\" is not a record number";
        QTest::newRow("no such record") << QStringList{"--certificate", "6", "--output", "x.pdf"}
                                        << "Record 6 is not in the database, which holds 5 records.";
        QTest::newRow("not a certificate") << QStringList{"--check-certificate", "DATABASE"}
                                           << "The text is not a TOLM Logger certificate statement.";
    }

    void wrongRequestsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Rows with an output get the test's database, so that they fail for the reason they name
        // and not for want of one. The size is looked at first because the other rows have only
        // two arguments.
        if (arguments.size() > 2 && arguments.at(2) == QLatin1String("--output"))
            arguments += QStringList{"--database", m_database};
        // The last row hands the database itself to the check: a file that can be read but holds
        // no statement.
        arguments.replaceInStrings(QStringLiteral("DATABASE"), m_database);
        const Run refused = run(arguments);
        // Not "does not match": nothing could be checked or made.
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.output.contains(message), qPrintable(refused.output));
        // The name is relative, so the file would appear in the working directory that the program
        // shares with the test, not in the home folder.
        QVERIFY(!QFile::exists(QStringLiteral("x.pdf")));
    }
};

// The test itself runs without a GUI application, so it needs no display, just like the program it
// starts.
QTEST_GUILESS_MAIN(TestCertificateCommand)
#include "tst_certificate_command.moc"
