/*
 * Restores a window's outer position and size from the settings file and writes them back when the
 * component is destroyed. Loaded() applies the kept numbers at once, but the frame may not be
 * known until the window is shown, so it notes such sizes as pending and installs this object as
 * an event filter. The filter corrects the size when the frame appears and then takes itself off
 * the window.
 */
#include "cv_form.h"

#include "ini_profile.h"
#include "keep_on_screen.h"
#include "settings_location.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace cvlib {

namespace {

constexpr int fallbackPosition = 100;
constexpr int fallbackSize = 500;

QSize frameSize(const QWidget* window)
{
    // What the frame adds around the client area: an outer size of 816 by 639 around 800 by 600
    // gives 16 by 39. A null result means that the frame is not known yet.
    return window->frameGeometry().size() - window->size();
}

// Outer size = the window's size plus its frame; before the window is first
// shown the frame is not known yet and counts as nothing.
void resizeOuter(QWidget* window, int width, int height)
{
    const QSize frame = frameSize(window);
    window->resize(width - frame.width(), height - frame.height());
}

} // namespace

TCvForm::TCvForm(QWidget* owner)
    : QObject(owner),
      CvComponent(owner),
      m_parentForm(owner),
      m_owner(owner ? owner->objectName() : QString()),
      m_iniFolder(QLatin1String(defaultIniFolder))
{
    setObjectName(QStringLiteral("CvForm1"));
}

TCvForm::~TCvForm()
{
    storePlacement();
}

QString TCvForm::Revision()
{
    return QStringLiteral("TCvForm revision 5.0");
}

void TCvForm::Loaded()
{
    QWidget* window = m_parentForm.data();
    if (!window)
        return;
    const IniProfile ini(GetIniFilePath(m_iniFolder, QStringLiteral("ini")));
    const QString section = windowSection(m_owner);
    // With no section there is nothing to restore: the window keeps its design size and no event
    // filter is installed.
    if (!ini.sectionExists(section)) {
        window->move(fallbackPosition, fallbackPosition);
        return;
    }
    // The window's present coordinate is the fallback for each key, and each move passes the other
    // coordinate through unchanged.
    const int top = ini.readInteger(section, QStringLiteral("Top"), window->pos().y());
    window->move(window->pos().x(), top);
    const int left = ini.readInteger(section, QStringLiteral("Left"), window->pos().x());
    window->move(left, window->pos().y());

    int width = ini.readInteger(section, QStringLiteral("Width"), window->frameGeometry().width());
    // A kept size of zero or less would leave no usable window, so 500 takes its place.
    if (width < 1)
        width = fallbackSize;
    resizeOuter(window, width, window->frameGeometry().height());
    int height = ini.readInteger(section, QStringLiteral("Height"), window->frameGeometry().height());
    if (height < 1)
        height = fallbackSize;
    resizeOuter(window, window->frameGeometry().width(), height);

    // Without a frame, the outer sizes went to the client area whole and will be too large once
    // the frame appears. A kept width of 800 then grows to 816 with a 16 pixel frame, until
    // finishPendingSize() sets the client width to 784. Only sizes present in the file are noted,
    // read back from the window so that its own size limits are already applied.
    if (frameSize(window).isNull()) {
        if (ini.keyExists(section, QStringLiteral("Width")))
            m_pendingWidth = window->width();
        if (ini.keyExists(section, QStringLiteral("Height")))
            m_pendingHeight = window->height();
    }
    // Once shown, the window is brought onto a screen if the kept placement
    // left it off one.
    window->installEventFilter(this);
}

bool TCvForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_parentForm.data()) {
        switch (event->type()) {
        case QEvent::Show:
            if (!m_shown) {
                m_shown = true;
                // After the window system has placed the window.
                QTimer::singleShot(0, m_parentForm.data(), [window = m_parentForm] {
                    if (window)
                        keepOnScreen(*window);
                });
            }
            // Showing can be the moment the frame becomes known, so it takes the same check as a
            // move or resize.
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
            if ((m_pendingWidth || m_pendingHeight) && !frameSize(m_parentForm).isNull())
                finishPendingSize();
            break;
        case QEvent::Hide:
            // The frame never became known; the size stands as applied.
            m_pendingWidth.reset();
            m_pendingHeight.reset();
            break;
        default:
            break;
        }
        // The filter has done its work after the first show once no size is pending; later moves
        // and resizes by the user are then left alone.
        if (m_shown && !m_pendingWidth && !m_pendingHeight)
            m_parentForm->removeEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}

void TCvForm::finishPendingSize()
{
    QWidget* window = m_parentForm.data();
    // Both fields are emptied before resizing, because the resize can send an event back through
    // eventFilter(), which would otherwise start this again.
    const std::optional<int> width = std::exchange(m_pendingWidth, std::nullopt);
    const std::optional<int> height = std::exchange(m_pendingHeight, std::nullopt);
    // Such a window gets its size from its state, so the pending sizes are dropped instead of
    // applied over it.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    resizeOuter(window, width.value_or(window->frameGeometry().width()),
                height.value_or(window->frameGeometry().height()));
    // Now that its frame is known, the whole window must still be on screen.
    keepOnScreen(*window);
}

bool TCvForm::storePlacement()
{
    QWidget* window = m_parentForm.data();
    if (!window)
        return false;
    const QRect outer = window->frameGeometry();
    IniProfile ini(GetIniFilePath(m_iniFolder, QStringLiteral("ini")));
    const QString section = windowSection(m_owner);
    // Outer values are stored because Loaded() takes the frame off again. A failed write ends the
    // chain before flush().
    return writeApplicationInfo(ini) && ini.writeInteger(section, QStringLiteral("Top"), outer.top())
        && ini.writeInteger(section, QStringLiteral("Left"), outer.left())
        && ini.writeInteger(section, QStringLiteral("Width"), outer.width())
        && ini.writeInteger(section, QStringLiteral("Height"), outer.height()) && ini.flush();
}

} // namespace cvlib
