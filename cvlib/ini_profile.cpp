/*
 * Keeps a settings file in memory as a list of lines, each with its raw bytes and, for sections
 * and keys, the parsed name and value. The first read or write calls load, which hands the bytes
 * to parse and parseLine; lookups go through findKey. Writes alter or insert lines and set
 * m_changed, and flush writes the raw bytes back, so untouched lines keep their bytes apart from
 * the line break. A file that exists but can't be read sets m_unreadable, which blocks writes and
 * flush.
 */
#include "ini_profile.h"

#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace cvlib {

namespace {

// A settings file holds a few dozen short lines; anything far beyond that is
// not ours to rewrite, so it is read as empty and never replaced.
constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

#ifdef Q_OS_WIN
const QByteArray nativeLineBreak = QByteArrayLiteral("\r\n");
#else
const QByteArray nativeLineBreak = QByteArrayLiteral("\n");
#endif

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value is one line; a line break inside it would open new keys or
// sections when the file is read again.
QString singleLine(const QString& value)
{
    QString line = value;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace

IniProfile::IniProfile(QString path) : m_path(std::move(path)) {}

// `value` is assigned only on success, so a caller's default survives a false return.
bool IniProfile::parseInteger(const QString& text, int& value)
{
    bool ok = false;
    if (text.size() > 2 && text.at(0) == QLatin1Char('0')
        && (text.at(1) == QLatin1Char('x') || text.at(1) == QLatin1Char('X'))) {
        const QStringView digits = QStringView(text).mid(2);
        // The digits are checked by hand because toULongLong would also take a sign or surrounding
        // spaces.
        for (const QChar c : digits) {
            const bool hexDigit = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
            if (!hexDigit)
                return false;
        }
        const qulonglong number = digits.toULongLong(&ok, 16);
        if (!ok || number > std::numeric_limits<quint32>::max())
            return false;
        // Going through quint32 keeps the bit pattern: 0x80000000 becomes -2147483648 where the
        // decimal branch would reject 2147483648.
        value = static_cast<int>(static_cast<quint32>(number));
        return true;
    }
    // A bare "0x" is too short for the hexadecimal branch, lands here and fails on its "x".
    QStringView digits(text);
    if (!digits.isEmpty() && (digits.front() == QLatin1Char('-') || digits.front() == QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const qlonglong number = text.toLongLong(&ok, 10);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(number);
    return true;
}

void IniProfile::load() const
{
    if (m_loaded)
        return;
    // Set before the file is touched, so a failed read is not tried again by this object. A
    // missing file returns below with m_unreadable still false, which is what lets a later write
    // create it.
    m_loaded = true;
    m_lineBreak = nativeLineBreak;

    const QFileInfo info(m_path);
    if (!info.exists())
        return;
    QFile file(m_path);
    if (info.isDir() || info.size() > maximumFileSize || !file.open(QIODevice::ReadOnly)) {
        m_unreadable = true;
        return;
    }
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        return;
    }
    parse(contents);
}

void IniProfile::parse(const QByteArray& contents) const
{
    // The first line break decides the one flush writes after every line, so a file with mixed
    // breaks comes out uniform. A file without any break keeps the native one set by load.
    const qsizetype firstBreak = contents.indexOf('\n');
    if (firstBreak > 0 && contents.at(firstBreak - 1) == '\r')
        m_lineBreak = QByteArrayLiteral("\r\n");
    else if (firstBreak >= 0)
        m_lineBreak = QByteArrayLiteral("\n");

    qsizetype start = 0;
    while (start < contents.size()) {
        qsizetype end = contents.indexOf('\n', start);
        // A last line without a break ends at the end of the contents, and `next` then stops the
        // loop.
        const qsizetype next = end < 0 ? contents.size() : end + 1;
        if (end < 0)
            end = contents.size();
        qsizetype lineEnd = end;
        if (lineEnd > start && contents.at(lineEnd - 1) == '\r')
            --lineEnd;
        const QByteArray raw = contents.mid(start, lineEnd - start);
        QString text = platform::decodeLine(raw);
        // The byte order mark is taken from the text only, so that a "[section]" on the first line
        // is recognised; the raw bytes keep it and it is written back.
        if (start == 0 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        m_lines.append(parseLine(raw, text));
        start = next;
    }
}

// Sorts one line into section, key or other. A line that fits neither keeps the kind Other with
// its raw bytes, and so passes through a rewrite unchanged.
IniProfile::Line IniProfile::parseLine(QByteArray raw, const QString& text)
{
    Line line;
    line.raw = std::move(raw);
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
        // The last "]" closes the name, so "[a]b]" names the section "a]b", and text after it is
        // ignored. Without a "]" the line stays Other and does not end the section before it.
        const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (trimmed.startsWith(QLatin1Char(';')))
        return line;
    // The first "=" splits the line: "a = b=c" gives the name "a" and the value "b=c". A line
    // starting with "=" has no name and is no key.
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return line;
    const QString name = trimmed.left(equals).trimmed();
    if (name.isEmpty())
        return line;
    line.kind = LineKind::Key;
    line.name = name;
    line.value = trimmed.mid(equals + 1).trimmed();
    return line;
}

bool IniProfile::isSection(const Line& line, const QString& section) const
{
    return line.kind == LineKind::Section && sameName(line.name, section.trimmed());
}

int IniProfile::findKey(const QString& section, const QString& key) const
{
    load();
    const QString wanted = key.trimmed();
    bool inSection = false;
    // The scan goes on after a matching section ends, so a key missing from the first occurrence
    // is still found in a later one.
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines.at(i);
        if (line.kind == LineKind::Section)
            inSection = isSection(line, section);
        else if (inSection && line.kind == LineKind::Key && sameName(line.name, wanted))
            return i;
    }
    return -1;
}

bool IniProfile::sectionExists(const QString& section) const
{
    load();
    bool inSection = false;
    for (const Line& line : std::as_const(m_lines)) {
        // A header alone is not enough; the answer turns true at the first key below a matching
        // header.
        if (line.kind == LineKind::Section)
            inSection = isSection(line, section);
        else if (inSection && line.kind == LineKind::Key)
            return true;
    }
    return false;
}

bool IniProfile::keyExists(const QString& section, const QString& key) const
{
    return findKey(section, key) >= 0;
}

QString IniProfile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int index = findKey(section, key);
    return index < 0 ? defaultValue : m_lines.at(index).value;
}

int IniProfile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const int index = findKey(section, key);
    int value = defaultValue;
    // A value that is present but not an integer, such as "12 px" or an empty one, gives the
    // default just as a missing key does.
    if (index < 0 || !parseInteger(m_lines.at(index).value, value))
        return defaultValue;
    return value;
}

bool IniProfile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any integer other than 0 reads as true; the word "true" is no integer and gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// Changes an existing key's line in place, or inserts a new line and, where needed, a new section
// header. Nothing reaches the disk until flush.
bool IniProfile::writeString(const QString& section, const QString& key, const QString& value)
{
    load();
    if (m_unreadable)
        return false;
    const QString text = singleLine(value);

    const int existing = findKey(section, key);
    if (existing >= 0) {
        Line& line = m_lines[existing];
        // The name keeps the spelling found in the file. The comparison is on whole lines, so "Key
        // = 1" counts as changed when 1 is written and becomes "Key=1", while an identical line
        // leaves m_changed alone and spares a rewrite.
        const QByteArray raw = platform::encodeLine(line.name + QLatin1Char('=') + text);
        if (raw != line.raw) {
            line.raw = raw;
            // Trimmed as parseLine would do, so a read now and a read after reloading agree; the
            // raw line keeps the outer spaces.
            line.value = text.trimmed();
            m_changed = true;
        }
        return true;
    }

    Line keyLine = parseLine(platform::encodeLine(key.trimmed() + QLatin1Char('=') + text),
                             key.trimmed() + QLatin1Char('=') + text);
    // New keys join the end of the section's first occurrence, after its
    // last key, so the section stays one block.
    int insertAt = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!isSection(m_lines.at(i), section))
            continue;
        insertAt = i + 1;
        // Starts right below the header and moves past each key up to the next header. With the
        // header at 3, keys at 4 and 6 and a blank line at 7, the new key goes in at 7, ahead of
        // the blank line.
        for (int j = i + 1; j < m_lines.size() && m_lines.at(j).kind != LineKind::Section; ++j) {
            if (m_lines.at(j).kind == LineKind::Key)
                insertAt = j + 1;
        }
        break;
    }
    // No such section yet: its header goes to the end of the file and the key directly after it.
    if (insertAt < 0) {
        const QString header = QLatin1Char('[') + section.trimmed() + QLatin1Char(']');
        m_lines.append(parseLine(platform::encodeLine(header), header));
        insertAt = m_lines.size();
    }
    m_lines.insert(insertAt, keyLine);
    m_changed = true;
    return true;
}

bool IniProfile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniProfile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniProfile::flush()
{
    if (m_unreadable)
        return false;
    if (!m_changed)
        return true;
    // QSaveFile writes to a temporary file that commit puts in place of the old one. A failed
    // write makes commit fail, so the write results need no check of their own.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner read and write, group read: the settings name the database and
    // the operator's entries.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                        | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    for (const Line& line : std::as_const(m_lines)) {
        file.write(line.raw);
        file.write(m_lineBreak);
    }
    if (!file.commit())
        return false;
    // Cleared only after a successful commit, so a failed flush can be called again with the
    // changes still held.
    m_changed = false;
    return true;
}

} // namespace cvlib
