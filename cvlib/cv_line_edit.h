#pragma once

#include "cv_component.h"
#include "cv_format.h"

#include <QClipboard>
#include <QLineEdit>

namespace cvlib {

// What TCvEdit and TCvLabeledEdit share: the typed-character filter and the
// text kept in the settings file when Persistance is on.
//
// The filter acts on typed characters (keys and input-method text). In the
// fNoComma format commas are also taken out of pasted and dropped text, since
// a comma inside a field would split the record line it ends up in; text the
// program sets with setText() is taken whole.
class CvLineEdit : public QLineEdit, public CvComponent {
    Q_OBJECT

public:
    ~CvLineEdit() override;

    TFormat Format() const { return m_format; }
    void setFormat(TFormat format) { m_format = format; }
    bool Persistance() const { return m_persistance; }
    void setPersistance(bool on) { m_persistance = on; }
    QString IniFolder() const { return m_iniFolder; }
    void setIniFolder(const QString& folder) { m_iniFolder = folder; }

    QString GetRoamingUserAppDataPath() const;

    // Restores the kept text, when Persistance is on.
    void Loaded() override;

    // The settings section the text is kept in.
    QString persistenceSection() const;

protected:
    // `owner` is the window; its objectName is taken now. `parent` defaults
    // to the owner.
    CvLineEdit(QWidget* owner, QWidget* parent, EditKind kind, const QString& sectionSuffix);

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString typedText(const QString& text) const;
    void pasteWithoutCommas(QClipboard::Mode mode);

    EditKind m_kind;
    QString m_sectionSuffix;
    QString m_owner;
    QString m_iniFolder;
    TFormat m_format = fDefault;
    bool m_persistance = false;
};

// Removes every comma.
QString withoutCommas(const QString& text);

} // namespace cvlib
