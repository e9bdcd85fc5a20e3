#include "label_fields.h"

namespace printing {

LabelTicks defaultLabelTicks()
{
    LabelTicks ticks{};
    for (int i = 0; i < kLabelFieldCount; ++i)
        ticks[i] = kLabelFields[i].tickedByDefault;
    return ticks;
}

} // namespace printing
