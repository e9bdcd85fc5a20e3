#pragma once

#include <QString>

namespace platform {

// Every modal box the program shows goes through here, so a workflow test
// can read the exact texts and answer from a script without blocking.
class MessageBoxes {
public:
    enum class Kind { Error, Warning, Information };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~MessageBoxes() = default;
    virtual Answer show(Kind kind, Buttons buttons, const QString& text) = 0;

    Answer error(const QString& text) { return show(Kind::Error, Buttons::Ok, text); }
    Answer warning(const QString& text) { return show(Kind::Warning, Buttons::Ok, text); }
    Answer information(const QString& text) { return show(Kind::Information, Buttons::Ok, text); }
};

} // namespace platform
