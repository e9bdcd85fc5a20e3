/*
 * Restores a window's components in creation order. Each constructor takes the next serial number;
 * LoadComponents() walks the child tree, sorts what it found by that number and calls Loaded() on
 * each.
 */
#include "cv_component.h"

#include <QList>
#include <QObject>

#include <algorithm>

namespace cvlib {

namespace {

unsigned long long nextSerial = 0;

void collect(QObject* parent, QObject* window, QList<CvComponent*>& found)
{
    for (QObject* child : parent->children()) {
        // The cast crosses from QObject to the unrelated CvComponent base and gives null for plain
        // objects.
        if (auto* component = dynamic_cast<CvComponent*>(child); component && component->ownerWindow() == window)
            found.append(component);
        // Descends below every child, since a component may sit inside a plain container widget.
        collect(child, window, found);
    }
}

} // namespace

CvComponent::CvComponent(QObject* owner) : m_owner(owner), m_serial(++nextSerial) {}

void LoadComponents(QObject* window)
{
    if (!window)
        return;
    QList<CvComponent*> components;
    collect(window, window, components);
    std::sort(components.begin(), components.end(), [](const CvComponent* a, const CvComponent* b) {
        return a->creationSerial() < b->creationSerial();
    });
    for (CvComponent* component : std::as_const(components))
        component->Loaded();
}

} // namespace cvlib
