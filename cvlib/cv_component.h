#pragma once

class QObject;

namespace cvlib {

// What every persistent component of the library shares: it belongs to the
// window it was created for, and it restores its value once that window has
// given it its name and properties.
class CvComponent {
public:
    virtual ~CvComponent() = default;

    // Replaces the design value by the kept one. A window calls it through
    // LoadComponents once it has named and set up its components.
    virtual void Loaded() = 0;

    // The window the component was created for.
    QObject* ownerWindow() const { return m_owner; }

    // Rises with every component made; orders LoadComponents.
    unsigned long long creationSerial() const { return m_serial; }

protected:
    explicit CvComponent(QObject* owner);

private:
    QObject* m_owner;
    unsigned long long m_serial;
};

// Calls Loaded() on every component below `window` that was created for it,
// in the order the components were created, wherever layouts moved them. Components of another window further down (a dialog
// parented to this window) are left to that window's own call.
void LoadComponents(QObject* window);

} // namespace cvlib
