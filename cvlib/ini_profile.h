#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace cvlib {

// One INI settings file, named by path, read and written the way the Windows
// profile functions do it, so the Windows program can share the file:
// "[section]" lines and key=value lines, section and key names matched
// without regard to case, a section present only while it holds a key, the
// first of duplicate sections or keys winning. Values are stored as they are,
// without quoting or escaping.
//
// Nothing is read before the first call that needs the file, and nothing is
// written before flush(). A missing file reads as empty and is created by
// the first flush after a write. Lines that are not sections or keys
// (comments, garbage, binary bytes) are kept as they are.
class IniProfile {
public:
    explicit IniProfile(QString path);

    QString path() const { return m_path; }

    bool sectionExists(const QString& section) const;
    bool keyExists(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal, or hexadecimal after "0x"; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // A write changes the file's contents in memory; false when the file
    // exists but could not be read, so that it is never replaced by a copy
    // that lost its other values.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);

    // Replaces the file on disk in one step, so a crash leaves either the old
    // or the new file, never half of one. True when nothing was changed,
    // false when the file could not be read or written.
    bool flush();

    // The integer rule on its own: decimal with an optional sign, or
    // hexadecimal when the text is longer than two characters and starts
    // with "0x"; hexadecimal covers the full 32 bits (0xFFFFFFFF is -1).
    static bool parseInteger(const QString& text, int& value);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        QByteArray raw;   // the bytes as read or as they will be written
        LineKind kind = LineKind::Other;
        QString name;     // section or key name, trimmed
        QString value;    // a key's value, trimmed
    };

    void load() const;
    void parse(const QByteArray& contents) const;
    static Line parseLine(QByteArray raw, const QString& text);
    // Index of the key's line, or -1; first occurrence across every
    // occurrence of the section.
    int findKey(const QString& section, const QString& key) const;
    bool isSection(const Line& line, const QString& section) const;

    QString m_path;
    mutable bool m_loaded = false;
    mutable bool m_unreadable = false;
    mutable QList<Line> m_lines;
    mutable QByteArray m_lineBreak;
    bool m_changed = false;
};

} // namespace cvlib
