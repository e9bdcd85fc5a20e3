#pragma once

#include "supervisor_fields.h"

#include <QString>

namespace supervisor {

// What the supervisor window needs of the main window.
class SupervisorHost {
public:
    virtual ~SupervisorHost() = default;

    // Shows or hides the field's control; a hidden field is also emptied, so
    // whatever it held stays out of the next record.
    virtual void setFieldDisplayed(SupervisorField field, bool displayed) = 0;
    virtual QString fieldText(SupervisorField field) const = 0;
    // A machine has been found and the window is ready for its next run.
    virtual bool machineIdentified() const = 0;
    // Enables the operator's entry groups and buttons for the next run.
    virtual void enableOperatorEntries() = 0;
};

} // namespace supervisor
