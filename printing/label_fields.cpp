/*
 * Looks up label field texts under the "LabelFields" translation context and copies the default
 * ticks from the field table.
 */
#include "label_fields.h"

namespace printing {

QString labelFieldText(const char* text)
{
    return *text ? QCoreApplication::translate("LabelFields", text) : QString();
}

LabelTicks defaultLabelTicks()
{
    LabelTicks ticks{};
    for (int i = 0; i < kLabelFieldCount; ++i)
        ticks[i] = kLabelFields[i].tickedByDefault;
    return ticks;
}

} // namespace printing
