/*
 * Follows a certificate statement through its life: the station's Ed25519 key is made and guarded,
 * a statement is written, signed and read back, and its records are taken from the database and
 * later compared with it. The tests work on real key, database and chain files in one temporary
 * folder that they share. Several use the same sign.pem: whichever runs first creates it and the
 * others load it, so they do not depend on an order. The openssl program serves as a second
 * opinion on fingerprints and signatures. Refusals are tested with texts that are correctly
 * signed, so that the form or the chain alone decides.
 */
#include "records/certificate_statement.h"
#include "records/certified_records.h"
#include "records/record_database.h"
#include "records/station_key.h"
#include "support/stored_records.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace records;

namespace {

// A file that cannot be opened gives the same empty array as an empty file; callers notice through
// the checks that follow.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content. The file is closed when the function returns, so the next reader
// sees the new bytes. The folder must already exist, as QFile does not create it.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// openssl's exit code and output.
QPair<int, QByteArray> openssl(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    // Error output is merged in, so a failing call shows its reason in the returned bytes.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    process.write(input);
    // Closing the input gives openssl its end of file; a command that reads a key from standard
    // input would otherwise wait until the time limit.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAll()};
}

// The statement most tests start from. Record 7 has many facts; record 9 is a failed run with an
// empty serial number and no chain value. The test of refused forms replaces pieces of this text,
// so a change to a value or to the order here must be matched in its table.
CertificateStatement sampleStatement(const StationKey& key)
{
    CertificateStatement statement;
    statement.station = QStringLiteral("Leeds bay 2");
    statement.signer = key.publicKey().fingerprint();
    // Whole seconds in UTC, since the statement writes the time as 2026-03-05T14:07:31Z and the
    // value read back has to equal this one.
    statement.issued = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 31), Qt::UTC);
    statement.facts = {{"title", QStringLiteral("Certificate of Sanitization")},
                       {"program", QStringLiteral("TOLM Logger 2.1.0")},
                       {"location", QString()}};
    statement.records = {StatementRecord{7,
                                         {{"serial", QStringLiteral("WD-12AB")},
                                          {"media type", QStringLiteral("HDD")},
                                          {"owner", QStringLiteral("Acme Bank: Finance")},
                                          {"method", QStringLiteral("Purge")},
                                          {"result", QStringLiteral("Degaussed")},
                                          {"date", QStringLiteral("05 Mar 2026")},
                                          {"outcome", QStringLiteral("Sanitized: Purge")},
                                          {"chain", QString(64, u'a')}}},
                         StatementRecord{9,
                                         {{"serial", QString()},
                                          {"result", QStringLiteral("FAILED - Motor Stalled")},
                                          {"date", QStringLiteral("05 Mar 2026")},
                                          {"outcome", QStringLiteral("NOT SANITIZED - the run failed")}}}};
    return statement;
}

// Stores records the way the program does, chain and all.
RecordFields rackedRecord(int number)
{
    RecordFields fields;
    fields[RecordField::Date] = QStringLiteral("05 Mar 2026");
    // The number fills the last digit of the seconds, so it makes a proper time for numbers 0 to
    // 9.
    fields[RecordField::Time] = QStringLiteral("10:00:0%1").arg(number);
    fields[RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
    // Each record has its own remark; the comparison test later edits "rack 4" in the file and so
    // touches record 4 alone.
    fields[RecordField::MediaRemarks] = QStringLiteral("rack %1").arg(number);
    fields[RecordField::Result] = QStringLiteral("Degaussed");
    return fields;
}

// A run with a chosen result and no date or time. The serial number follows the record number, so
// lines with the same result still differ.
RecordFields hddRun(int number, const QString& result)
{
    RecordFields fields;
    fields[RecordField::MediaType] = QStringLiteral("HDD");
    fields[RecordField::MediaSN] = QStringLiteral("SN-%1").arg(number);
    fields[RecordField::MagneticFieldGauss] = QStringLiteral("9100");
    fields[RecordField::Result] = result;
    return fields;
}

// The records, each unless the station remembers a chain and that chain
// does not hold through them.
CertifiedRecords certify(const QString& database, const QList<qsizetype>& numbers,
                         const std::optional<chain::RememberedChain>& remembered = std::nullopt)
{
    // The records are read from the file anew on each call, so changes made to the file by a test
    // are seen.
    RecordLines lines;
    // QVERIFY returns without a value and so cannot stand in a function that returns one; qFatal
    // ends the whole run instead.
    if (!RecordDatabase(database).load(lines).ok)
        qFatal("the test database cannot be read");
    return readCertifiedRecords(lines, database, numbers, remembered);
}

} // namespace

// Qt Test uses one object for all the slots, so the folder and the files in it last from the first
// test to the last. A test that needs a fresh file must use its own name or remove the old file
// first.
class TestCertificateStatement : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // Just puts the name together; neither the file nor a folder within the name is created.
    QString path(const QString& name) const { return m_folder.filePath(name); }

private slots:
    void keyIsMadeOnceAndKeptFromOthers()
    {
        // The folder "keys" does not exist yet, so making the key has to make the folder as well.
        const QString keyPath = path(QStringLiteral("keys/station-key.pem"));
        const StationKey::Result made = StationKey::loadOrCreate(keyPath);
        QVERIFY2(!made.key.isNull(), qPrintable(made.problem));
        QVERIFY(made.created);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(keyPath).constData(), &status), 0);
        // The mask leaves the permission bits without the file type. 0600 means that the owner can
        // read and write and nobody else can do either.
        QCOMPARE(status.st_mode & 0777, 0600u);

        // The second call must find the key instead of making another; a new key would have a new
        // fingerprint, and earlier certificates would no longer match the station.
        const StationKey::Result again = StationKey::loadOrCreate(keyPath);
        QVERIFY(!again.created);
        QCOMPARE(again.key.publicKey().fingerprint(), made.key.publicKey().fingerprint());

        // The fingerprint as openssl shows it.
        const auto der = openssl({"pkey", "-pubin", "-outform", "DER"}, made.key.publicKey().pem());
        // openssl turns the public key from PEM into DER. The fingerprint is the SHA-256 of those
        // DER bytes in hexadecimal, so anyone holding the public key can work it out without this
        // program.
        QCOMPARE(der.first, 0);
        QCOMPARE(QCryptographicHash::hash(der.second, QCryptographicHash::Sha256).toHex(),
                 made.key.publicKey().fingerprint());

        // Just the permissions change, the key inside stays good. Group read access is enough to
        // refuse it, and loadOrCreate must report that rather than put a new key in its place.
        QVERIFY(QFile::setPermissions(keyPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const StationKey::Result exposed = StationKey::loadOrCreate(keyPath);
        QVERIFY(exposed.key.isNull());
        QVERIFY2(exposed.problem.contains(QStringLiteral("can be read by other users")), qPrintable(exposed.problem));
        // Unlike loadOrCreate, load makes nothing: a missing file gives a null key.
        QVERIFY(StationKey::load(path(QStringLiteral("none.pem"))).key.isNull());
    }

    // A key file locked with a password is no key the station can use; the
    // program never stops to ask for one, on the terminal or its input.
    void passwordLockedKeyIsRefusedWithoutAsking()
    {
        const QString keyPath = path(QStringLiteral("locked.pem"));
        // Makes a real Ed25519 key encrypted with a password, so that the password is the one
        // thing that keeps it from being used.
        const auto locked = openssl({"genpkey", "-algorithm", "ED25519", "-aes-128-cbc", "-pass", "pass:secret",
                                     "-out", keyPath});
        QCOMPARE(locked.first, 0);
        // Brings the file to the permissions the program accepts, so the refusal cannot come from
        // the check for other readers.
        QVERIFY(QFile::setPermissions(keyPath, QFile::ReadOwner | QFile::WriteOwner));

        // The password waits on the input, where OpenSSL would read it.
        int answer[2];
        QCOMPARE(::pipe(answer), 0);
        // Seven bytes: the six letters and the line feed. The writing end is closed next, so a
        // reader gets the password and then the end of file, and cannot hang.
        QCOMPARE(::write(answer[1], "secret\n", 7), 7);
        ::close(answer[1]);
        // Keeps a copy of the real standard input, since dup2 below puts the pipe in its place.
        const int input = ::dup(STDIN_FILENO);
        QVERIFY(input >= 0);
        QCOMPARE(::dup2(answer[0], STDIN_FILENO), STDIN_FILENO);
        ::close(answer[0]);
        // If loading asked for a password, it would get the right one from the pipe and return a
        // usable key. A null key therefore shows that it did not ask there.
        const StationKey::Result loaded = StationKey::load(keyPath);
        // Input is restored before the result is checked: a failing QVERIFY leaves the function at
        // once and would leave the pipe in place for the tests after it.
        QCOMPARE(::dup2(input, STDIN_FILENO), STDIN_FILENO);
        ::close(input);

        QVERIFY(loaded.key.isNull());
        QVERIFY2(loaded.problem.contains(QStringLiteral("does not hold an Ed25519 private key")),
                 qPrintable(loaded.problem));
    }

    // What stands at the key's name is judged as it is opened.
    void keyFileIsJudgedAsOpened_data()
    {
        // The kind picks what is put at the key's name; the problem is a part of the message
        // expected for it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        // The link leads to a good key with good permissions. It is refused all the same, because
        // the link itself is not followed.
        QTest::newRow("a link to a key") << QStringLiteral("link") << QStringLiteral("cannot be read");
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("it is not a plain file");
        QTest::newRow("a key of another user") << QStringLiteral("other owner")
                                               << QStringLiteral("belongs to another user");
    }

    void keyFileIsJudgedAsOpened()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        const QString keyPath = path(QStringLiteral("judged/") + kind + QStringLiteral(".pem"));
        const QString real = path(QStringLiteral("judged/real-") + kind + QStringLiteral(".pem"));
        // Makes a good key next to the name under test, and with it the folder "judged" that the
        // cases below need.
        QVERIFY(!StationKey::loadOrCreate(real).key.isNull());
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(real, keyPath));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(keyPath));
            // Permissions for the owner alone, so the folder is refused for what it is and not for
            // being open to others.
            QVERIFY(QFile::setPermissions(keyPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        } else {
            // Giving a file away needs root. The skip ends this row alone; the link and the folder
            // are still tested.
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            // Renaming keeps the 0600 permissions, so the owner is the one thing wrong. As root
            // can read the file anyway, the refusal has to come from a look at the owner, not from
            // a failed read.
            QVERIFY(QFile::rename(real, keyPath));
            QCOMPARE(::chown(QFile::encodeName(keyPath).constData(), 65534, 65534), 0);
        }
        const StationKey::Result loaded = StationKey::load(keyPath);
        QVERIFY(loaded.key.isNull());
        QVERIFY2(loaded.problem.contains(problem), qPrintable(loaded.problem));
    }

    void statementIsSignedAndReadBack()
    {
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        const CertificateStatement statement = sampleStatement(key);
        const QByteArray text = statement.signedText(key);
        // Pins the first lines byte for byte, as the signature covers the exact bytes and a reader
        // tells the version by the first line.
        QVERIFY(text.startsWith("TOLM Logger certificate statement 2\nstation: Leeds bay 2\n"));
        // An empty value leaves the name and the colon with no blank after it: "location:" and, in
        // record 9, "serial:".
        QVERIFY(text.contains("\nprogram: TOLM Logger 2.1.0\nlocation:\nrecord: 7\nserial: WD-12AB\n"));
        QVERIFY(text.contains("\nrecord: 9\nserial:\nresult: FAILED - Motor Stalled\ndate: 05 Mar 2026\n"));

        const ParsedStatement parsed = parseStatement(text);
        QVERIFY2(parsed.ok(), qPrintable(parsed.problem));
        // Three round trips: the parsed statement equals the original, writing it again gives the
        // body that was read, and body and signature together give the whole text back.
        QCOMPARE(parsed.statement, statement);
        QCOMPARE(parsed.statement.body(), parsed.body);
        QCOMPARE(parsed.signedText(), text);
        QVERIFY(parsed.signatureValid(key.publicKey()));
        // ok() speaks of the form alone; whether the signature holds depends on the key asked
        // about. With another station's key the same well-formed text must fail.
        const StationKey other = StationKey::loadOrCreate(path(QStringLiteral("other.pem"))).key;
        QVERIFY(!parsed.signatureValid(other.publicKey()));
    }

    // What a scanner adds to the text it read, or leaves off.
    void scannedEndingsAreTaken_data()
    {
        // The bytes to add after the text. "-" is not added: it is the mark for taking the last
        // line feed away.
        QTest::addColumn<QByteArray>("ending");
        QTest::newRow("as written") << QByteArray();
        QTest::newRow("a line feed more") << QByteArray("\n");
        QTest::newRow("CR LF more") << QByteArray("\r\n");
        QTest::newRow("without its line feed") << QByteArray("-");
    }

    void scannedEndingsAreTaken()
    {
        QFETCH(QByteArray, ending);
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        QByteArray text = sampleStatement(key).signedText(key);
        if (ending == "-")
            text.chop(1);
        else
            text += ending;
        const ParsedStatement parsed = parseStatement(text);
        QVERIFY2(parsed.ok(), qPrintable(parsed.problem));
        QVERIFY(parsed.signatureValid(key.publicKey()));
    }

    // In version 1 a record is a single line: number, date, time, serial number, result and chain
    // value, parted by a comma and a blank. Certificates in that form must still be readable and
    // their signatures must still hold.
    void versionOneStatementsAreStillRead()
    {
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        // Written out by hand because signedText writes version 2. Record 9 has an empty serial
        // number, which leaves ", ," in the line, and "-" where the chain value would be.
        const QByteArray body = "TOLM Logger certificate statement 1\nstation: Leeds bay 2\nsigner: "
            + key.publicKey().fingerprint()
            + "\nissued: 2026-03-05T14:07:31Z\nrecord: 7, 05 Mar 2026, 10:00:01, WD-12AB, Degaussed, "
            + QByteArray(64, 'b') + "\nrecord: 9, 05 Mar 2026, 10:09:00, , FAILED - Motor Stalled, -\n";
        const QByteArray text = body + "signature: " + key.sign(body).toBase64() + "\n";
        const ParsedStatement parsed = parseStatement(text);
        QVERIFY2(parsed.ok(), qPrintable(parsed.problem));
        QVERIFY(parsed.signatureValid(key.publicKey()));
        QCOMPARE(parsed.statement.version, 1);
        // The parsed statement remembers its version, so writing it again gives the old form back
        // byte for byte.
        QCOMPARE(parsed.statement.body(), body);
        QCOMPARE(parsed.statement.records.size(), 2);
        QCOMPARE(parsed.statement.records[0].value("serial"), QStringLiteral("WD-12AB"));
        QCOMPARE(parsed.statement.records[0].value("chain"), QString(64, u'b'));
        // The "-" is read as a fact that is not there, which differs from a fact with an empty
        // value.
        QVERIFY(!parsed.statement.records[1].has("chain"));
    }

    void versionOneOtherFormsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("serial");
        // The literal is split in two because a hexadecimal escape takes as many hex digits as
        // follow: unsplit, the "12AB" would become part of "\xfe".
        QTest::newRow("not UTF-8") << QByteArray("WD-\xff\xfe" "12AB");
        QTest::newRow("a blank after it") << QByteArray("WD-12AB ");
        QTest::newRow("a control character") << QByteArray("WD-\t12AB");
    }

    void versionOneOtherFormsAreRefused()
    {
        QFETCH(QByteArray, serial);
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        const QByteArray body = "TOLM Logger certificate statement 1\nstation: Leeds bay 2\nsigner: "
            + key.publicKey().fingerprint() + "\nissued: 2026-03-05T14:07:31Z\nrecord: 7, 05 Mar 2026, 10:00:01, "
            + serial + ", Degaussed, -\n";
        // The odd body is signed with the right key, so the refusal can come just from its form.
        const ParsedStatement parsed = parseStatement(body + "signature: " + key.sign(body).toBase64() + "\n");
        QVERIFY(!parsed.ok());
        // The first line is right, so this is reported as a damaged statement, not as some other
        // text that happened to be scanned.
        QVERIFY(!parsed.notAStatement);
    }

    // A statement is read only in the one form it is written in, so that
    // what is read back is what was signed.
    void otherFormsAreRefused_data()
    {
        // Each row swaps one piece of the sample body for another. The last column says whether
        // the result is still recognised as a statement, if a faulty one.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("statementAtAll");
        // Without its first line the text is no statement at all, the one row here that expects
        // notAStatement.
        QTest::newRow("not a statement") << QByteArray("TOLM Logger certificate statement 2") << QByteArray("Hello")
                                         << false;
        QTest::newRow("facts out of order") << QByteArray("serial: WD-12AB\nmedia type: HDD\n")
                                            << QByteArray("media type: HDD\nserial: WD-12AB\n") << true;
        QTest::newRow("a fact twice") << QByteArray("media type: HDD\n") << QByteArray("media type: HDD\nmedia type: SSD\n")
                                      << true;
        QTest::newRow("an unknown fact") << QByteArray("media type: HDD\n") << QByteArray("media kind: HDD\n") << true;
        QTest::newRow("a record fact before any record")
            << QByteArray("location:\n") << QByteArray("location:\nserial: X\n") << true;
        QTest::newRow("a blank after the value") << QByteArray("media type: HDD\n") << QByteArray("media type: HDD \n")
                                                 << true;
        QTest::newRow("no blank after the colon") << QByteArray("media type: HDD\n") << QByteArray("media type:HDD\n")
                                                  << true;
        // Record 6 would follow record 7; the numbers have to rise.
        QTest::newRow("records out of order") << QByteArray("record: 9\n") << QByteArray("record: 6\n") << true;
        QTest::newRow("a record without facts") << QByteArray("record: 9\nserial:\n")
                                                << QByteArray("record: 9\nrecord: 10\nserial:\n") << true;
        QTest::newRow("a number written otherwise") << QByteArray("record: 9\n") << QByteArray("record: 09\n") << true;
        // The same moment written with an offset: 15:07:31 at +01:00 is 14:07:31 in UTC. It is
        // refused because a second spelling could not be written back as the bytes that were
        // signed.
        QTest::newRow("a date written otherwise") << QByteArray("issued: 2026-03-05T14:07:31Z")
                                                  << QByteArray("issued: 2026-03-05T15:07:31+01:00") << true;
    }

    void otherFormsAreRefused()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, statementAtAll);
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        QByteArray body = sampleStatement(key).body();
        // Makes sure the row still fits the sample; if the sample changes, this fails and shows
        // the body, instead of the replacement silently doing nothing.
        QVERIFY2(body.contains(from), body.constData());
        body.replace(from, to);
        // Signed after the change, so the signature fits the changed body and cannot be the reason
        // for the refusal.
        const ParsedStatement parsed = parseStatement(body + "signature: " + key.sign(body).toBase64() + "\n");
        QVERIFY(!parsed.ok());
        QCOMPARE(parsed.notAStatement, !statementAtAll);
    }

    void everyChangedByteFailsTheCheck()
    {
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        const QByteArray text = sampleStatement(key).signedText(key);
        // "signature: " has 11 characters, so this is the position of the first character of the
        // encoded signature.
        const qsizetype signatureAt = text.indexOf("signature: ") + 11;
        // Stops before the last line feed, which scannedEndingsAreTaken allows to be missing.
        for (qsizetype i = 0; i < text.size() - 1; ++i) {
            // Steps over the 11 characters of the label, which belong neither to the signed lines
            // nor to the signature.
            if (i >= signatureAt - 11 && i < signatureAt)
                continue;
            QByteArray changed = text;
            // Writes an x, or a y where an x already stands, so that the byte really differs each
            // time.
            changed[i] = changed[i] == 'x' ? 'y' : 'x';
            const ParsedStatement parsed = parseStatement(changed);
            // Many of these changes also spoil the form. The result of parsing is not looked at:
            // signatureValid has to say no for a text that could not be parsed as well.
            QVERIFY2(!parsed.signatureValid(key.publicKey()), qPrintable(QStringLiteral("byte %1").arg(i)));
        }
    }

    void opensslChecksTheSignature()
    {
        // The argument is empty when openssl is found in the search path; otherwise it names what
        // the test needs.
        TOLM_REQUIRE_ENVIRONMENT(QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()
                                     ? QStringLiteral("openssl is installed")
                                     : QString());
        const StationKey key = StationKey::loadOrCreate(path(QStringLiteral("sign.pem"))).key;
        const QByteArray text = sampleStatement(key).signedText(key);
        // As the help guide shows: the lines before the signature, and the
        // signature decoded.
        const qsizetype signatureLine = text.indexOf("signature: ");
        // The signed part runs up to the signature line and includes the line feed before it.
        // Leaving that out would make the check fail.
        QVERIFY(writeBytes(path(QStringLiteral("body")), text.left(signatureLine)));
        // The statement carries the signature in Base64, but pkeyutl wants the raw bytes; trimming
        // drops the line feed at the end.
        QVERIFY(writeBytes(path(QStringLiteral("sig")),
                           QByteArray::fromBase64(text.mid(signatureLine + 11).trimmed())));
        QVERIFY(writeBytes(path(QStringLiteral("public.pem")), key.publicKey().pem()));
        // -rawin hands over the message itself, as Ed25519 signs the message and not a digest made
        // beforehand. The arguments name files, so the same list serves for the second check
        // below.
        const QStringList verify{"pkeyutl", "-verify", "-pubin", "-inkey", path("public.pem"), "-rawin",
                                 "-in",     path("body"), "-sigfile", path("sig")};
        QCOMPARE(openssl(verify).first, 0);
        QByteArray body = text.left(signatureLine);
        // One letter changes and the length stays the same. The check must now fail, which shows
        // that the success before it depended on the content.
        body.replace("WD-12AB", "WD-12AC");
        QVERIFY(writeBytes(path(QStringLiteral("body")), body));
        QVERIFY(openssl(verify).first != 0);
    }

    // An empty list stands for text that is refused. Good text gives the numbers in rising order
    // without repeats: "12,1, 4" becomes 1, 4, 12, and "1-3,2,9" names 2 just once in the result.
    void recordNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("numbers");
        QTest::newRow("one") << "7" << QList<qsizetype>{7};
        QTest::newRow("range") << "3-6" << QList<qsizetype>{3, 4, 5, 6};
        QTest::newRow("list") << "12,1, 4" << QList<qsizetype>{1, 4, 12};
        QTest::newRow("mixed, each once") << "1-3,2,9" << QList<qsizetype>{1, 2, 3, 9};
        QTest::newRow("zero") << "0" << QList<qsizetype>{};
        QTest::newRow("backwards") << "9-3" << QList<qsizetype>{};
        QTest::newRow("words") << "seven" << QList<qsizetype>{};
        QTest::newRow("empty part") << "1,,2" << QList<qsizetype>{};
        // Well formed, but refused for its size, before a list of nearly a thousand million
        // numbers is built.
        QTest::newRow("too many") << "1-999999999" << QList<qsizetype>{};
    }

    void recordNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, numbers);
        QString problem;
        const auto parsed = parseRecordNumbers(text, &problem);
        // A refusal, which holds no value, becomes the empty list of the table.
        QCOMPARE(parsed.value_or(QList<qsizetype>()), numbers);
        // The problem text must be there when the input is refused and must be empty when it is
        // accepted.
        QCOMPARE(problem.isEmpty(), !numbers.isEmpty());
    }

    void recordsAreComparedWithTheDatabase()
    {
        const QString database = path(QStringLiteral("db.csv"));
        QVERIFY(test_support::storeRecords(database, 4, rackedRecord));
        // No remembered chain is passed, so the proof rests on the chain file beside the database.
        CertifiedRecords taken = certify(database, {2, 4});
        QVERIFY2(taken.problem.isEmpty(), qPrintable(taken.problem));
        QCOMPARE(taken.records.size(), 2);
        // The result holds just the records asked for, so index 1 is record 4 and not record 2.
        QCOMPARE(taken.records[1].fields[RecordField::MediaSN], QStringLiteral("SN-4"));
        // 64 characters are a SHA-256 value in hexadecimal.
        QCOMPARE(taken.records[1].chainValue.size(), 64);
        QCOMPARE(taken.records[1].lineHash.size(), 64);
        // One past the end: the message tells how many records there are.
        QVERIFY(certify(database, {5}).problem.contains(QStringLiteral("holds 4 records")));

        // A certificate of records 2 and 4, checked against the database
        // before and after record 4's remarks were edited by hand.
        CertificateStatement statement;
        // Only the facts the comparison needs are filled in. The media remarks appear in a
        // statement under the name "asset tag".
        for (const CertifiedRecord& record : taken.records) {
            statement.records.append(StatementRecord{record.number,
                                                     {{"serial", record.fields[RecordField::MediaSN]},
                                                      {"asset tag", record.fields[RecordField::MediaRemarks]},
                                                      {"chain", QString::fromLatin1(record.chainValue)},
                                                      {"line", QString::fromLatin1(record.lineHash)}}});
        }
        DatabaseComparison comparison = compareWithDatabase(statement, database, std::nullopt);
        QCOMPARE(comparison.problems, QStringList());
        QCOMPARE(comparison.chainProblem, QString());

        QByteArray bytes = readBytes(database);
        // Changes record 4 alone and leaves the chain file as it was, like an edit in a text
        // editor.
        bytes.replace("rack 4", "rack 5");
        QVERIFY(writeBytes(database, bytes));
        comparison = compareWithDatabase(statement, database, std::nullopt);
        // The whole list is compared, so this must be the only entry: the altered line is reported
        // by the fact that differs, and the broken proof goes into chainProblem.
        QCOMPARE(comparison.problems, QStringList{QStringLiteral("Record 4: its Asset Tag differs from the certificate")});
        QVERIFY2(comparison.chainProblem.startsWith(
                     QStringLiteral("The record chain no longer proves the certified records from record 4 on: "
                                    "record 4: changed since it was stored")),
                 qPrintable(comparison.chainProblem));
    }

    // Seen in the field: each way of getting round the chain, with record 2
    // made to read "Degaussed" after it failed.
    void onlyRecordsWhoseProofHoldsAreTaken_data()
    {
        // The expected text is the start of the message; where it ends in a colon and a blank, the
        // finding that follows is left open. An empty text means the records are taken.
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<QList<qsizetype>>("numbers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("line and its chain entry's hash edited")
            << "hash column" << QList<qsizetype>{1, 2} << "Record 2 cannot be certified: the record chain does not "
                                                          "prove it. The check of the chain (TOLM_Logger --verify) "
                                                          "finds: record 2: ";
        QTest::newRow("line edited, its chain entry removed")
            << "entry removed" << QList<qsizetype>{2} << "Record 2 cannot be certified: the record chain does not "
                                                         "prove it. The check of the chain (TOLM_Logger --verify) "
                                                         "finds: ";
        // With no chain file there is nothing left to contradict the edited line; what the station
        // remembers is what gives the deletion away.
        QTest::newRow("chain deleted, the station remembers it")
            << "chain deleted" << QList<qsizetype>{2} << "Record 2 cannot be certified: the record chain does not "
                                                         "prove it. The check of the chain (TOLM_Logger --verify) "
                                                         "finds: The chain file";
        QTest::newRow("a line appended by hand")
            << "appended" << QList<qsizetype>{4} << "Record 4 cannot be certified: the record chain does not prove "
                                                    "it. The check of the chain (TOLM_Logger --verify) finds: "
                                                    "record 4: ";
        // Record 3 is sound, but the request as a whole is refused because of record 4.
        QTest::newRow("a record still waiting for the file")
            << "waiting" << QList<qsizetype>{3, 4} << "Record 4 cannot be certified: the record chain does not prove "
                                                      "it. The check of the chain (TOLM_Logger --verify) finds: "
                                                      "record 4 is not yet written to the database file";
        // The chain breaks at record 2, and record 1 comes before it, so its proof still holds.
        QTest::newRow("records before a changed one still are")
            << "hash column" << QList<qsizetype>{1} << "";
    }

    void onlyRecordsWhoseProofHoldsAreTaken()
    {
        QFETCH(QString, tamper);
        QFETCH(QList<qsizetype>, numbers);
        QFETCH(QString, expected);
        const QString database = path(QStringLiteral("proof.csv"));
        const QString chainFile = database + QStringLiteral(".chain");
        const QString memoryFile = path(QStringLiteral("chains"));
        // The rows share these three names, so what the row before left behind is removed first.
        // On the first row there is nothing to remove, and the result is not looked at.
        for (const QString& file : {database, chainFile, memoryFile})
            QFile::remove(file);
        {
            // The inner block ends the store's life before the files are changed by hand below.
            RecordDatabase store(database);
            // Set before the chain is attached and records are stored, so that the chain is
            // remembered in the test's own file.
            store.setChainMemoryPath(memoryFile);
            RecordLines lines;
            QVERIFY(store.createEmpty().ok);
            QVERIFY(store.load(lines).ok);
            QVERIFY(store.attachChain(lines).ok);
            // Makes records 1 to 3, the second of them failed. The number is taken from the count
            // of lines before each is stored, so it relies on storeRecord adding its line to the
            // list.
            for (const char* result : {"Degaussed", "FAILED - Motor Stalled", "Degaussed"})
                QVERIFY(store.storeRecord(lines, hddRun(int(lines.count()) + 1, QString::fromLatin1(result))).ok);
        }
        const chain::ChainMemory memory(memoryFile);
        // Without a remembered chain the row with the deleted chain file would not test what it
        // says.
        QVERIFY(memory.recall(database));
        QByteArray bytes = readBytes(database);
        QByteArray chainBytes = readBytes(chainFile);
        // Counts from 0, so index 1 is the line of record 2. The carriage return is taken off
        // because the line's hash is made without its ending. It reads bytes as they are at the
        // call, so after the edit it gives the edited line.
        const auto lineOf = [&](int index) {
            QByteArray line = bytes.split('\n').at(index);
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        };
        // Gives the start and length of a record's line in the chain file. Searching for the line
        // feed, the number and a blank keeps 2 from matching inside 12; adding 1 steps past the
        // line feed, and the length includes the one at the end.
        const auto entryOf = [&](int number) {
            const qsizetype at = chainBytes.indexOf("\n" + QByteArray::number(number) + ' ') + 1;
            return std::pair(at, chainBytes.indexOf('\n', at) + 1 - at);
        };
        const QByteArray failed = "FAILED - Motor Stalled";
        // In the other rows the failed run is made to look like a good one. These two leave the
        // stored lines alone, as they are about a record 4 that the chain does not hold.
        if (tamper != QLatin1String("appended") && tamper != QLatin1String("waiting"))
            bytes.replace(failed, "Degaussed");
        if (tamper == QLatin1String("hash column")) {
            const QByteArray line = lineOf(1);
            const auto [at, size] = entryOf(2);
            QList<QByteArray> entry = chainBytes.mid(at, size).trimmed().split(' ');
            // The second field of the entry is the hash of the line. It is made to fit the edited
            // line while the other fields stay, so comparing lines with their hashes alone would
            // not find the change.
            entry[1] = chain::lineHash(line);
            chainBytes.replace(at, size, entry.join(' ') + '\n');
        } else if (tamper == QLatin1String("entry removed")) {
            const auto [at, size] = entryOf(2);
            chainBytes.remove(at, size);
        } else if (tamper == QLatin1String("appended")) {
            // A well-formed line with the right number and ending, but with no entry in the chain
            // file.
            bytes += makeRecordLine(4, hddRun(4, QStringLiteral("Degaussed"))).toUtf8() + "\r\n";
        }
        QVERIFY(writeBytes(database, bytes));
        if (tamper == QLatin1String("chain deleted"))
            QVERIFY(QFile::remove(chainFile));
        else
            QVERIFY(writeBytes(chainFile, chainBytes));

        RecordLines lines;
        QVERIFY(RecordDatabase(database).load(lines).ok);
        // Added to the lines in memory alone, as a record is before it has been written; the file
        // still ends with record 3.
        if (tamper == QLatin1String("waiting"))
            lines.append(makeRecordLine(4, hddRun(4, QStringLiteral("Degaussed"))));
        const CertifiedRecords taken = readCertifiedRecords(lines, database, numbers, memory.recall(database));
        if (expected.isEmpty()) {
            QVERIFY2(taken.problem.isEmpty(), qPrintable(taken.problem));
            QCOMPARE(taken.records.size(), numbers.size());
            return;
        }
        QVERIFY2(taken.problem.startsWith(expected), qPrintable(taken.problem));
        // Nothing is handed out along with a problem, not even the records that would have passed.
        QVERIFY(taken.records.isEmpty());
    }
};

// Runs without a display, as the tests need files and processes but no windows. The moc file is
// included below because the test class is defined in this source file.
QTEST_GUILESS_MAIN(TestCertificateStatement)
#include "tst_certificate_statement.moc"
