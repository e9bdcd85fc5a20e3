/*
 * Pins down how IniProfile reads, edits and saves an INI file, mostly by comparing the saved bytes
 * exactly. A typical test plants raw bytes at m_path, opens a profile on that path, reads or
 * writes through it, calls flush() and compares contents() with the expected file. Edits reach the
 * disk only at flush(), so the order of write, flush and compare matters. The tests share one
 * temporary folder and one path, which init() clears so that no test sees another's file.
 */
#include "cvlib/ini_profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using cvlib::IniProfile;

class TestIniProfile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

    // Opened without the Text flag, so line breaks and odd bytes land on disk as given. The file
    // closes when the function returns, so a profile made afterwards sees all the bytes.
    void plant(const QByteArray& bytes)
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing file and an empty one both give an empty array, so tests that care about absence
    // ask QFile::exists instead.
    QByteArray contents() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // QtTest runs this before each test function and each data row. QFile::remove does not delete
    // folders, so a test that puts one at m_path must clear it itself.
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("settings.ini"));
        QFile::remove(m_path);
    }

    void missingFileReadsEmptyAndFirstWriteCreatesIt()
    {
        IniProfile ini(m_path);
        QVERIFY(!ini.sectionExists(QStringLiteral("Info")));
        QCOMPARE(ini.readString(QStringLiteral("Info"), QStringLiteral("Application"), QStringLiteral("x")),
                 QStringLiteral("x"));
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("k"), 7), 7);
        // With nothing written, flush() succeeds and still creates no file.
        QVERIFY(ini.flush());
        QVERIFY(!QFile::exists(m_path));

        QVERIFY(ini.writeString(QStringLiteral("Info"), QStringLiteral("Application"), QStringLiteral("TOLM_Logger")));
        QVERIFY(ini.writeInteger(QStringLiteral("Window_A"), QStringLiteral("Top"), -5));
        QVERIFY(ini.writeBool(QStringLiteral("Window_A"), QStringLiteral("Ticked"), true));
        QVERIFY(!QFile::exists(m_path));
        QVERIFY(ini.flush());
        // Sections and keys come out in the order they were first written, with "\n" breaks, and
        // true is stored as 1.
        QCOMPARE(contents(), QByteArray("[Info]\nApplication=TOLM_Logger\n[Window_A]\nTop=-5\nTicked=1\n"));
    }

    void namesMatchWithoutCase()
    {
        plant("[MySection]\nMyKey=old\n");
        IniProfile ini(m_path);
        QVERIFY(ini.sectionExists(QStringLiteral("MYSECTION")));
        QCOMPARE(ini.readString(QStringLiteral("mysection"), QStringLiteral("MYKEY"), QString()), QStringLiteral("old"));
        // The write finds the existing entry despite the different case and replaces only the
        // value; the file keeps its own spelling of both names.
        QVERIFY(ini.writeString(QStringLiteral("mysection"), QStringLiteral("mykey"), QStringLiteral("new")));
        QVERIFY(ini.flush());
        QCOMPARE(contents(), QByteArray("[MySection]\nMyKey=new\n"));
    }

    // A section counts as existing only if it holds at least one key. "Key=" is enough, and its
    // empty value is returned in place of the default.
    void sectionWithoutKeysIsAbsent()
    {
        plant("[Empty]\n; only a comment\nno equals sign here\n[Blank]\nKey=\n");
        IniProfile ini(m_path);
        QVERIFY(!ini.sectionExists(QStringLiteral("Empty")));
        QVERIFY(ini.sectionExists(QStringLiteral("Blank")));
        QCOMPARE(ini.readString(QStringLiteral("Blank"), QStringLiteral("Key"), QStringLiteral("design")), QString());
    }

    void integers_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << QByteArray("31") << 31;
        QTest::newRow("negative") << QByteArray("-7") << -7;
        QTest::newRow("plus sign") << QByteArray("+5") << 5;
        QTest::newRow("hex") << QByteArray("0x1F") << 31;
        QTest::newRow("hex upper X") << QByteArray("0X1f") << 31;
        // A full 32-bit pattern is taken as two's complement, so 0xFFFFFFFF reads as -1; the next
        // row needs 33 bits and falls back to the default.
        QTest::newRow("hex full 32 bits") << QByteArray("0xFFFFFFFF") << -1;
        QTest::newRow("hex too wide") << QByteArray("0x100000000") << 99;
        QTest::newRow("bare 0x") << QByteArray("0x") << 99;
        QTest::newRow("bad hex digit") << QByteArray("0x1G") << 99;
        QTest::newRow("letters") << QByteArray("abc") << 99;
        QTest::newRow("trailing letters") << QByteArray("12abc") << 99;
        QTest::newRow("empty") << QByteArray("") << 99;
        QTest::newRow("spaces around") << QByteArray("  42 ") << 42;
        QTest::newRow("above int range") << QByteArray("2147483648") << 99;
        // Spelled as a subtraction because 2147483648 alone does not fit an int before the minus
        // is applied.
        QTest::newRow("lowest int") << QByteArray("-2147483648") << int(-2147483647 - 1);
        QTest::newRow("dollar hex") << QByteArray("$1F") << 99;
    }

    void integers()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, expected);
        plant("[S]\nk=" + stored + "\n");
        const IniProfile ini(m_path);
        // No row stores 99, so getting 99 always means the stored text was rejected and the
        // default returned.
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("k"), 99), expected);
    }

    // Any non-zero number is true, while text that is no number gives the default. The first three
    // defaults are the opposite of the expected result, so a fallback there would show.
    void booleans()
    {
        plant("[S]\nyes=1\nno=0\ntwo=2\nword=abc\n");
        const IniProfile ini(m_path);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("yes"), false), true);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("no"), true), false);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("two"), false), true);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("word"), true), true);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("missing"), false), false);
    }

    void valuesAreWrittenAsTheyAre()
    {
        IniProfile ini(m_path);
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("path"), QStringLiteral("C:\\Data\\a=b;\"c\" é")));
        // Each CR or LF becomes one space, hence the two spaces after "one". Written raw, the
        // value would have opened an [Evil] section of its own.
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("lines"), QStringLiteral("one\r\n[Evil]\nx=1")));
        QVERIFY(ini.flush());
        QCOMPARE(contents(), QByteArray("[S]\npath=C:\\Data\\a=b;\"c\" \xc3\xa9\nlines=one  [Evil] x=1\n"));
        // A second profile has to read the saved file, so this checks the round trip and not the
        // first one's memory.
        const IniProfile again(m_path);
        QCOMPARE(again.readString(QStringLiteral("S"), QStringLiteral("path"), QString()),
                 QStringLiteral("C:\\Data\\a=b;\"c\" é"));
        QVERIFY(!again.sectionExists(QStringLiteral("Evil")));
    }

    void duplicatesFirstWinsAndWritesNeverDuplicate()
    {
        // [S] and [s] are one section to the reader. j exists only in the later block and is
        // changed there, k changes only at its first place, and a new key goes to the end of the
        // first block.
        plant("[S]\nk=first\nk=second\n[Other]\no=1\n[s]\nk=third\nj=later\n");
        IniProfile ini(m_path);
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("first"));
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("j"), QString()), QStringLiteral("later"));
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new")));
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("j"), QStringLiteral("changed")));
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("added"), QStringLiteral("x")));
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("added"), QStringLiteral("y")));
        QVERIFY(ini.flush());
        QCOMPARE(contents(), QByteArray("[S]\nk=new\nk=second\nadded=y\n[Other]\no=1\n[s]\nk=third\nj=changed\n"));
    }

    void garbageIsReadSafelyAndKept()
    {
        static const char binary[] = "\x00\x01\xff\xfe binary\x80\x81";
        // The explicit length keeps the leading zero byte, which would otherwise end the string at
        // once; the -1 drops the literal's terminator.
        const QByteArray garbage(binary, sizeof binary - 1);
        plant("stray=before any section\n" + garbage + "\n[unclosed\n=no name\n[Window_A]\n  Top = 12  \n"
              "just words\n[ Window_B ]\r\nLeft=3");
        IniProfile ini(m_path);
        QVERIFY(!ini.sectionExists(QStringLiteral("unclosed")));
        QCOMPARE(ini.readString(QString(), QStringLiteral("stray"), QStringLiteral("none")), QStringLiteral("none"));
        QCOMPARE(ini.readInteger(QStringLiteral("Window_A"), QStringLiteral("Top"), 0), 12);
        QCOMPARE(ini.readInteger(QStringLiteral("Window_B"), QStringLiteral("Left"), 0), 3);

        QVERIFY(ini.writeInteger(QStringLiteral("Window_B"), QStringLiteral("Width"), 640));
        QVERIFY(ini.flush());
        // Lines that mean nothing come back untouched. The single "\r\n" is saved as "\n" like the
        // other breaks, and the unterminated last line gains a break before Width is added.
        QCOMPARE(contents(), "stray=before any section\n" + garbage + "\n[unclosed\n=no name\n[Window_A]\n  Top = 12  \n"
                             "just words\n[ Window_B ]\nLeft=3\nWidth=640\n");
    }

    void windowsLineBreaksAndCodePageAreKept()
    {
        plant("\xef\xbb\xbf[S]\r\nname=Caf\xe9\r\n");
        IniProfile ini(m_path);
        QVERIFY(ini.sectionExists(QStringLiteral("S")));
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("name"), QString()), QStringLiteral("Café"));
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("other"), QStringLiteral("Café")));
        QVERIFY(ini.flush());
        // The old line keeps its single byte \xe9 while the new one is written as UTF-8
        // (\xc3\xa9). The byte order mark stays, and the added line takes the file's "\r\n".
        QCOMPARE(contents(), QByteArray("\xef\xbb\xbf[S]\r\nname=Caf\xe9\r\nother=Caf\xc3\xa9\r\n"));
    }

    void hugeLineDoesNotStopReading()
    {
        QByteArray bytes(10 * 1024 * 1024, 'x');
        bytes += "\n[S]\nk=v\n";
        plant(bytes);
        IniProfile ini(m_path);
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("v"));
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("w")));
        QVERIFY(ini.flush());
        // Swapping v for w leaves the length unchanged, so equal sizes show that the huge line was
        // kept whole.
        QCOMPARE(contents().size(), bytes.size());
        QVERIFY(contents().endsWith("\n[S]\nk=w\n"));
    }

    void unreadableFileIsNeverReplaced()
    {
        // Unlike a missing file, something is there but cannot be read, so the write is already
        // refused and flush() fails.
        QVERIFY(QDir().mkpath(m_path)); // a folder where the file should be
        IniProfile ini(m_path);
        QVERIFY(!ini.sectionExists(QStringLiteral("S")));
        QVERIFY(!ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY(!ini.flush());
        QVERIFY(QFileInfo(m_path).isDir());
        QVERIFY(QDir(m_path).removeRecursively());
    }

    void missingFolderFailsTheFlush()
    {
        IniProfile ini(m_dir.filePath(QStringLiteral("no/such/folder/settings.ini")));
        // The write is accepted in memory, as for any missing file; only flush() finds that there
        // is no folder to save into.
        QVERIFY(ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY(!ini.flush());
    }

    void unchangedValuesDoNotRewriteTheFile()
    {
        plant("[S]\nk=v\n");
        IniProfile ini(m_path);
        // Makes sure the file has been read before it is removed. After that, a file at m_path
        // could only come from flush(), and writing the same value under another case must not
        // cause one.
        QVERIFY(ini.sectionExists(QStringLiteral("S")));
        QVERIFY(QFile::remove(m_path));
        QVERIFY(ini.writeString(QStringLiteral("s"), QStringLiteral("K"), QStringLiteral("v")));
        QVERIFY(ini.flush());
        QVERIFY(!QFile::exists(m_path));
    }

    // The settings name the database and keep the operator's entries: the
    // file is the user's and the group's to read, nobody else's.
    void savedFileIsClosedToOthers()
    {
        // With no mask, the permissions checked below must come from the profile itself and not
        // from the environment.
        const mode_t mask = ::umask(0);
        IniProfile ini(m_path);
        // The result is held back because a failing QVERIFY returns at once and would leave the
        // process-wide mask at 0 for later tests.
        const bool written = ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")) && ini.flush();
        ::umask(mask);
        QVERIFY(written);
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0640));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestIniProfile)
#include "tst_ini_profile.moc"
