/*
 * Filters what the user enters by the edit's format and, with persistence on, carries the text to
 * and from the settings file. Typed keys and input method commits go through typedText(), which
 * judges each code point. Pastes and drops are filtered for fNoComma alone: the paste shortcut,
 * menu entry and middle button meet in pasteWithoutCommas(), while dropEvent() rebuilds the drop.
 * Events that need no filtering go to QLineEdit as they came.
 */
#include "cv_line_edit.h"

#include "control_store.h"
#include "settings_location.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace cvlib {

namespace {

// Covers the control ranges on both sides of printable ASCII: 0x1F, 0x7F and 0x9F count, 0x20 and
// 0xA0 do not.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// A key that carries text the edit would insert, as opposed to editing keys
// (backspace, delete, enter, escape) and command shortcuts, which keep their
// meaning in every format.
bool carriesTypedText(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl together with Alt is not a command, because Windows reports AltGr that way and AltGr
    // types characters.
    const bool command = (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
    if (command)
        return false;
    const QList<uint> codes = event->text().toUcs4();
    return std::any_of(codes.begin(), codes.end(), [](uint c) { return !isControl(c); });
}

} // namespace

QString withoutCommas(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(','));
    return result;
}

CvLineEdit::CvLineEdit(QWidget* owner, QWidget* parent, EditKind kind, const QString& sectionSuffix)
    : QLineEdit(parent ? parent : owner),
      CvComponent(owner),
      m_kind(kind),
      m_sectionSuffix(sectionSuffix),
      m_owner(owner ? owner->objectName() : QString()),
      m_iniFolder(QLatin1String(defaultIniFolder))
{
}

CvLineEdit::~CvLineEdit()
{
    if (m_persistance)
        storeText(m_iniFolder, persistenceSection(), objectName(), text());
}

QString CvLineEdit::GetRoamingUserAppDataPath() const
{
    return cvlib::GetRoamingUserAppDataPath();
}

QString CvLineEdit::persistenceSection() const
{
    return windowSection(m_owner, m_sectionSuffix);
}

void CvLineEdit::Loaded()
{
    if (!m_persistance)
        return;
    // setText() bypasses the format filter, so a kept text comes back whole even if it holds
    // characters that could not be typed now.
    if (const std::optional<QString> kept = readKeptText(m_iniFolder, persistenceSection(), objectName(), text()))
        setText(*kept);
}

QString CvLineEdit::typedText(const QString& text) const
{
    // Works on code points, so a character stored as a surrogate pair is judged once and kept or
    // refused whole. With fNumeric, "1,5" becomes "15".
    const QList<uint> codes = text.toUcs4();
    QString kept;
    for (const uint c : codes) {
        if (acceptsTypedCharacter(m_format, c, m_kind)) {
            const char32_t code = c;
            kept += QString::fromUcs4(&code, 1);
        }
    }
    return kept;
}

void CvLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Must come before the typing filter, which takes Ctrl+V for a command and would let QLineEdit
    // paste the commas.
    if (m_format == fNoComma && !isReadOnly() && event->matches(QKeySequence::Paste)) {
        pasteWithoutCommas(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (m_format != fDefault && !isReadOnly() && carriesTypedText(event)) {
        const QString kept = typedText(event->text());
        if (kept != event->text()) {
            // insert() replaces the selection even with an empty text, so a refused key must not
            // reach it or it would delete what is selected.
            if (!kept.isEmpty())
                insert(kept);
            // Accepting keeps a refused key from travelling on to the parent widget.
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CvLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (m_format != fDefault && !commit.isEmpty()) {
        const QString kept = typedText(commit);
        if (kept != commit) {
            // The filtered event carries the same preedit text, attributes and replacement range,
            // so the composition goes on as the input method expects. It is sent even when nothing
            // of the commit is left, since the preedit text must still be updated.
            QInputMethodEvent filtered(event->preeditString(), event->attributes());
            filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
            QLineEdit::inputMethodEvent(&filtered);
            event->setAccepted(filtered.isAccepted());
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

void CvLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_format != fNoComma) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    // The menu's paste entry is the one wired to QLineEdit::paste; the
    // toolkit wires it by name or by function, depending on its version.
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        // disconnect() returns true only if it broke a connection, so one call both finds the
        // paste entry and unhooks it. The entry itself stays in the menu with its text and enabled
        // state.
        const bool wasPaste = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            || disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        if (wasPaste)
            connect(action, &QAction::triggered, this, [this] { pasteWithoutCommas(QClipboard::Clipboard); });
    }
    // The menu belongs to this code and popup() returns at once, so the menu has to delete itself
    // when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CvLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_format == fNoComma && event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        // The selection is cleared first so that the text goes in at the cursor instead of
        // replacing what was selected.
        deselect();
        pasteWithoutCommas(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CvLineEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (m_format != fNoComma || !data || !data->hasText() || !data->text().contains(QLatin1Char(','))) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The mime data of the event is const, so a second event with its own data stands in for it.
    // Only the plain text is carried over, and both objects live until the base handler has
    // returned.
    QMimeData stripped;
    stripped.setText(withoutCommas(data->text()));
    QDropEvent filtered(event->position(), event->possibleActions(), &stripped, event->buttons(),
                        event->modifiers(), event->type());
    filtered.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&filtered);
    // The drag source learns the outcome from the original event, so the action and acceptance are
    // copied back.
    event->setDropAction(filtered.dropAction());
    event->setAccepted(filtered.isAccepted());
}

void CvLineEdit::pasteWithoutCommas(QClipboard::Mode mode)
{
    // Repeated here because the context menu entry calls this without a check of its own.
    if (isReadOnly())
        return;
    const QString text = withoutCommas(QGuiApplication::clipboard()->text(mode));
    // An empty text is still inserted over a selection, which deletes it: pasting "," over a
    // selected "abc" removes "abc". Without a selection there is nothing to do.
    if (!text.isEmpty() || hasSelectedText())
        insert(text);
}

} // namespace cvlib
