/*
 * Tests which help file the program opens, what it reports when that fails, and whether the
 * shipped guide is complete. The opening tests lay out small files in a temporary program folder,
 * call OpenHelpFile() and read the result from the fake desktop and message boxes. The current
 * folder is changed for each test to one holding decoy help files, so a lookup by bare name would
 * be caught. The last test instead reads the real guide as XML and checks its topics and links.
 */
#include "about/about_messages.h"
#include "about/help_file.h"

#include "fakes/fake_desktop_services.h"
#include "fakes/fake_folders.h"
#include "fakes/fake_message_boxes.h"
#include "platform/services.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Both names are possible beside the program; the tests expect the .chm to be preferred.
const QString chm = QStringLiteral("TOLM Logger Help.chm");
const QString html = QStringLiteral("TOLM Logger Help.html");

// Gives false when the file cannot be created or its four bytes are not taken, so callers can wrap
// it in QVERIFY.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("help") == 4;
}

} // namespace

class TestHelpFile : public QObject {
    Q_OBJECT

    FakeFolders m_folders;
    FakeMessageBoxes m_boxes;
    FakeDesktopServices m_desktop;
    // Both folders last for the whole run, not for one test, so files made in them must be removed
    // again by the tests or by cleanup().
    QTemporaryDir m_programDir;
    QTemporaryDir m_otherDir;
    QString m_startFolder;

    QString besideProgram(const QString& name) const { return m_programDir.filePath(name); }

private slots:
    void init()
    {
        QVERIFY(m_programDir.isValid() && m_otherDir.isValid());
        // Set anew each time because opensTheInstalledGuide() moves the program to bin/. No such
        // executable is created; only its path is needed.
        m_folders.setExecutablePath(besideProgram(QStringLiteral("TOLM_Logger")));
        m_boxes.shown.clear();
        m_desktop.opened.clear();
        m_desktop.opens = true;
        platform::Services& services = platform::services();
        services.folders = &m_folders;
        services.messageBoxes = &m_boxes;
        services.desktop = &m_desktop;

        // The program is started from some other folder, which holds help
        // files of its own that must not be taken.
        m_startFolder = QDir::currentPath();
        QVERIFY(touch(m_otherDir.filePath(chm)));
        QVERIFY(touch(m_otherDir.filePath(html)));
        // Comes after m_startFolder is recorded, so that cleanup() can go back to the real
        // starting folder.
        QVERIFY(QDir::setCurrent(m_otherDir.path()));
    }

    void cleanup()
    {
        // If this were left out, the next init() would record the decoy folder as the starting
        // folder.
        QDir::setCurrent(m_startFolder);
        // Removing a file that the test never made simply fails, and the result is not looked at.
        QFile::remove(besideProgram(chm));
        QFile::remove(besideProgram(html));
        platform::services() = {};
    }

    void opensTheHelpBesideTheProgram_data()
    {
        QTest::addColumn<bool>("compiledHelp");
        QTest::addColumn<QString>("opened");
        QTest::newRow("compiled help and guide") << true << chm;
        QTest::newRow("guide only") << false << html;
    }

    void opensTheHelpBesideTheProgram()
    {
        QFETCH(bool, compiledHelp);
        QFETCH(QString, opened);
        // The guide is present in both rows, so the first row proves that the compiled help wins
        // over it and the second that the guide is taken when it is alone.
        QVERIFY(touch(besideProgram(html)));
        if (compiledHelp)
            QVERIFY(touch(besideProgram(chm)));

        about::OpenHelpFile();

        // Comparing the whole list also proves that exactly one file was opened.
        QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl::fromLocalFile(besideProgram(opened))});
        QVERIFY(m_boxes.shown.isEmpty());
    }

    // Installed, the program is in bin/ and its guide in share/tolm-logger/.
    void opensTheInstalledGuide()
    {
        // The temporary folder plays the installation prefix here: from bin/ the guide is found by
        // going up one level and down into share/tolm-logger/.
        const QString installedGuide = besideProgram(QStringLiteral("share/tolm-logger/") + html);
        // QFile does not create missing folders, so they have to exist before touch().
        QVERIFY(QDir().mkpath(QFileInfo(installedGuide).path()));
        QVERIFY(touch(installedGuide));
        m_folders.setExecutablePath(besideProgram(QStringLiteral("bin/TOLM_Logger")));

        about::OpenHelpFile();

        QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl::fromLocalFile(installedGuide)});
        QVERIFY(m_boxes.shown.isEmpty());
        // cleanup() removes just the two files beside the program, so this test takes its own
        // folder away.
        QVERIFY(QDir(besideProgram(QStringLiteral("share"))).removeRecursively());
    }

    void missingGuideIsReported()
    {
        // No help was put beside the program, yet both names exist in the current folder; opening
        // either of those would fail this test.
        about::OpenHelpFile();

        QVERIFY(m_desktop.opened.isEmpty());
        QCOMPARE(m_boxes.shown.size(), 1);
        QCOMPARE(m_boxes.shown[0].kind, platform::MessageBoxes::Kind::Error);
        // The message names the .html guide as the file to look for, with the path written in the
        // platform's own separators.
        QCOMPARE(m_boxes.shown[0].text,
                 QStringLiteral("The help file could not be found.\r\n\r\nIt should be at:\r\n")
                     + QDir::toNativeSeparators(besideProgram(html)));
    }

    void guideWithoutViewerIsReported()
    {
        QVERIFY(touch(besideProgram(html)));
        // The file exists but the fake desktop refuses it, which must give a different message
        // from a missing file.
        m_desktop.opens = false;

        about::OpenHelpFile();

        QCOMPARE(m_desktop.opened.size(), 1);
        QCOMPARE(m_boxes.texts(),
                 QStringList{about::HelpFileNotOpenedMessage() + QDir::toNativeSeparators(besideProgram(html))});
    }

    // The guide the build puts beside the program: well-formed, every topic
    // present and reachable from the contents, nothing fetched from outside.
    void shippedGuideHoldsEveryTopic()
    {
        QFile file(QStringLiteral(HELP_GUIDE_SOURCE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QSet<QString> ids;
        QStringList sections;
        QStringList internalLinks;
        QStringList contents;
        QString title;
        // True between the start and end tags of nav, so that links in the contents can be told
        // from links in the running text.
        bool inContents = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // End tags must be looked at before the next check skips everything that is not a
            // start tag.
            if (xml.isEndElement() && xml.name() == QLatin1String("nav"))
                inContents = false;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("nav"))
                inContents = true;
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString id = attributes.value(QLatin1String("id")).toString();
            if (!id.isEmpty())
                QVERIFY2(!ids.contains(id), qPrintable(QStringLiteral("repeated id ") + id));
            // Elements without an id add an empty text to the set, which the repeat check above
            // passes over.
            ids.insert(id);
            if (xml.name() == QLatin1String("section"))
                sections.append(id);
            const QString href = attributes.value(QLatin1String("href")).toString();
            if (!href.isEmpty()) {
                // Only links within the page are allowed. The "#" is cut off before storing, so
                // "#files" is kept as "files" and can be compared with the ids directly.
                QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(QStringLiteral("outside link ") + href));
                internalLinks.append(href.mid(1));
                if (inContents)
                    contents.append(href.mid(1));
            }
            // Together with the checks on link, script and style content, this keeps the guide
            // readable with no other file or network at hand.
            QVERIFY2(!attributes.hasAttribute(QLatin1String("src")), qPrintable(xml.name().toString()));
            QVERIFY(xml.name() != QLatin1String("link") && xml.name() != QLatin1String("script"));
            // readElementText() moves the reader on to the closing tag, so the text is consumed
            // here and the loop goes on after it.
            if (xml.name() == QLatin1String("title"))
                title = xml.readElementText();
            if (xml.name() == QLatin1String("style")) {
                const QString css = xml.readElementText();
                QVERIFY(!css.contains(QLatin1String("url(")) && !css.contains(QLatin1String("@import")));
            }
        }
        // atEnd() is also true after a parse error, so the loop ends early on a malformed guide
        // and this check has to tell the two cases apart.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString() + QStringLiteral(" at line ")
                                             + QString::number(xml.lineNumber())));
        QCOMPARE(title, QStringLiteral("TOLM Logger Help"));

        // The ids that must exist in the guide; renaming one there means changing it here too.
        const QStringList topics = {"starting",         "main-window",      "finding-the-machine", "destroy",
                                    "outcomes",         "record-list",      "printing-reports",    "printing-labels",
                                    "supervisor",       "supervisor-password", "displayed-and-mandatory",
                                    "line-spacing",     "new-password",     "database",            "files",
                                    "about"};
        for (const QString& topic : topics)
            QVERIFY2(ids.contains(topic), qPrintable(topic));
        // Checked after the whole file is read, because a link may point to an id that comes
        // later.
        for (const QString& target : std::as_const(internalLinks))
            QVERIFY2(ids.contains(target), qPrintable(QStringLiteral("link to missing #") + target));
        // The reverse direction: a section that exists but is not linked from nav fails here.
        for (const QString& section : std::as_const(sections))
            QVERIFY2(contents.contains(section), qPrintable(QStringLiteral("not in the contents: ") + section));
    }
};

// The desktop and message boxes are fakes, so no graphical application is needed.
QTEST_GUILESS_MAIN(TestHelpFile)
#include "tst_help_file.moc"
