// A settings file as anything may have left it: read every key it names,
// write one, and read the file again.

#include "fuzz_check.h"

#include "cvlib/ini_profile.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QTemporaryDir>

#include <climits>

using cvlib::IniProfile;

namespace {

struct Name {
    QString section;
    QString key;
};

// The section and key names the file seems to hold, to ask for; the checks
// never rely on this being the profile's own reading.
QList<Name> namesIn(const QList<QByteArray>& lines)
{
    QList<Name> names;
    QString section;
    bool inSection = false;
    for (const QByteArray& raw : lines) {
        const QString text = platform::decodeLine(raw).trimmed();
        if (text.startsWith(u'[')) {
            const qsizetype close = text.lastIndexOf(u']');
            if (close > 0) {
                section = text.mid(1, close - 1).trimmed();
                inSection = true;
            }
            continue;
        }
        // A line that starts with a byte order mark is read without it; the
        // program never names a key so.
        const qsizetype equals = text.indexOf(u'=');
        const QString key = text.left(qMax<qsizetype>(equals, 0)).trimmed();
        if (inSection && !key.isEmpty() && !key.startsWith(u';') && !key.startsWith(QChar(0xFEFF)))
            names.append({section, key});
        if (names.size() == 64)
            break;
    }
    return names;
}

// Lines as the profile reads them: cut at LF, trailing CRs not counted,
// since a file is written back with one line break of its own kind.
QList<QByteArray> linesOf(const QByteArray& file)
{
    if (file.isEmpty())
        return {};
    QList<QByteArray> lines = file.split('\n');
    if (file.endsWith('\n'))
        lines.removeLast();
    for (QByteArray& line : lines) {
        while (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The integer rule against Qt's conversion of the same text.
void checkInteger(const QString& text)
{
    int value = 0;
    const bool parsed = IniProfile::parseInteger(text, value);
    bool ok = false;
    const bool hex = text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
    if (hex) {
        // Qt's conversion also takes blanks, a sign and a second "0x".
        bool allHex = true;
        for (const QChar c : QStringView(text).mid(2)) {
            const char16_t u = c.unicode();
            allHex = allHex && ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'));
        }
        const qulonglong number = QStringView(text).mid(2).toULongLong(&ok, 16);
        FUZZ_CHECK(parsed == (allHex && ok && number <= 0xFFFFFFFFu));
        if (parsed)
            FUZZ_CHECK(static_cast<quint32>(value) == number);
        return;
    }
    QStringView digits(text);
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-'))
        digits = digits.mid(1);
    bool allDigits = !digits.isEmpty();
    for (const QChar c : digits)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    const qlonglong number = text.toLongLong(&ok, 10);
    FUZZ_CHECK(parsed == (allDigits && ok && number >= INT_MIN && number <= INT_MAX));
    if (parsed)
        FUZZ_CHECK(value == number);
}

QString readValue(const IniProfile& ini, const Name& name)
{
    return ini.readString(name.section, name.key, QStringLiteral("\x01missing"));
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("\x01unreadable");
}

// `before` is a subsequence of `after` once `after` has lost `extra` lines.
bool keptInOrder(const QList<QByteArray>& before, const QList<QByteArray>& after, qsizetype extra)
{
    if (after.size() != before.size() + extra)
        return false;
    qsizetype j = 0;
    for (const QByteArray& line : before) {
        while (j < after.size() && after[j] != line)
            ++j;
        if (j == after.size())
            return false;
        ++j;
    }
    return true;
}

qsizetype differences(const QList<QByteArray>& a, const QList<QByteArray>& b)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each input is written, rewritten and read from disk: tools/run-fuzz.sh
    // points TMPDIR at a file system in memory.
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    static const QString path = folder.filePath(QStringLiteral("settings.ini"));

    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile out(path);
        FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(file) == file.size());
    }
    const QList<QByteArray> before = linesOf(file);
    QList<Name> names = namesIn(before);

    // The key to write: one the file names, a new one in a section of the
    // file, or one in a new section.
    const size_t pick = qHash(file);
    Name target{QStringLiteral("Fuzz Section"), QStringLiteral("Fuzz Key")};
    if (!names.isEmpty() && pick % 3 != 0) {
        const Name& named = names[qsizetype((pick / 3) % size_t(names.size()))];
        target = pick % 3 == 1 ? named : Name{named.section, target.key};
    }
    names.append(target);

    IniProfile ini(path);
    QStringList values;
    for (const Name& name : std::as_const(names)) {
        const QString value = readValue(ini, name);
        const bool exists = ini.keyExists(name.section, name.key);
        FUZZ_CHECK(exists == (ini.readString(name.section, name.key, QStringLiteral("other")) == value));
        FUZZ_CHECK(!exists || ini.sectionExists(name.section));
        if (exists) {
            checkInteger(value);
            int number = 0;
            const int expected = IniProfile::parseInteger(value, number) ? number : 12345;
            FUZZ_CHECK(ini.readInteger(name.section, name.key, 12345) == expected);
        }
        values.append(value);
    }

    // Its value is the file's last line, and a line break.
    const QString value = platform::decodeLine(before.isEmpty() ? QByteArray() : before.back()) + QStringLiteral("\r\n tail ");
    const bool existed = ini.keyExists(target.section, target.key);
    FUZZ_CHECK(ini.writeString(target.section, target.key, value));
    QString expected = value;
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    expected = expected.trimmed();
    FUZZ_CHECK(ini.readString(target.section, target.key, QString()) == expected);
    FUZZ_CHECK(ini.flush());

    // Read again from disk: the written key holds its value, every other key
    // is as it was, and every other line of the file is kept.
    const IniProfile again(path);
    FUZZ_CHECK(again.readString(target.section, target.key, QString()) == expected);
    FUZZ_CHECK(again.sectionExists(target.section));
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!(sameName(names[i].section, target.section) && sameName(names[i].key, target.key)))
            FUZZ_CHECK(readValue(again, names[i]) == values[i]);
    }
    const QByteArray written = contentsOf(path);
    if (written != file) {
        const QList<QByteArray> after = linesOf(written);
        if (existed)
            FUZZ_CHECK(after.size() == before.size() && differences(before, after) <= 1);
        else
            FUZZ_CHECK(keptInOrder(before, after, 1) || keptInOrder(before, after, 2));
    }
    return 0;
}
