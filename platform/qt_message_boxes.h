#pragma once

#include "message_boxes.h"

namespace platform {

// The toolkit's standard modal boxes, over the active window.
class QtMessageBoxes final : public MessageBoxes {
public:
    Answer show(Kind kind, Buttons buttons, const QString& text) override;
};

} // namespace platform
