#pragma once

#include "cv_component.h"

#include <QObject>
#include <QString>

#include <array>

namespace cvlib {

// Ten free texts and ten free integers that a window keeps in the settings
// file: restored by Loaded(), written by SaveToIniFile() and once more when
// the component is destroyed with its window. Reading or setting a value
// touches only memory. Failures are silent: a value that cannot be read
// keeps its design value, a save that fails is dropped.
class TCvIniFile : public QObject, public CvComponent {
    Q_OBJECT

public:
    static constexpr int valueCount = 10;

    // The owner's objectName is taken now, so the window names itself first.
    explicit TCvIniFile(QObject* owner);
    ~TCvIniFile() override;

    void Loaded() override;
    // True when the values reached the file.
    bool SaveToIniFile();

    QString String(int index) const { return m_strings.at(index); }
    void setString(int index, const QString& value) { m_strings.at(index) = value; }
    int Integer(int index) const { return m_integers.at(index); }
    void setInteger(int index, int value) { m_integers.at(index) = value; }

#define TCV_INI_FILE_VALUE(n)                                                  \
    QString String##n() const { return m_strings[n]; }                         \
    void setString##n(const QString& value) { m_strings[n] = value; }          \
    int Integer##n() const { return m_integers[n]; }                           \
    void setInteger##n(int value) { m_integers[n] = value; }
    TCV_INI_FILE_VALUE(0)
    TCV_INI_FILE_VALUE(1)
    TCV_INI_FILE_VALUE(2)
    TCV_INI_FILE_VALUE(3)
    TCV_INI_FILE_VALUE(4)
    TCV_INI_FILE_VALUE(5)
    TCV_INI_FILE_VALUE(6)
    TCV_INI_FILE_VALUE(7)
    TCV_INI_FILE_VALUE(8)
    TCV_INI_FILE_VALUE(9)
#undef TCV_INI_FILE_VALUE

    QString IniFolder() const { return m_iniFolder; }
    void setIniFolder(const QString& folder) { m_iniFolder = folder; }
    static QString Revision();

    QString GetRoamingUserAppDataPath() const;
    QString GetIniFilePath(const QString& extension) const;

    QString stringsSection() const;
    QString integersSection() const;

private:
    QString m_owner;
    QString m_iniFolder;
    std::array<QString, valueCount> m_strings;
    std::array<int, valueCount> m_integers{};
};

} // namespace cvlib
