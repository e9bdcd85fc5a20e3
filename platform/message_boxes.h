#pragma once

#include <QString>

namespace platform {

// Every modal box the program shows goes through here, so a workflow test
// can read the exact texts and answer from a script without blocking.
class MessageBoxes {
public:
    // Plain: a box with no icon, titled with the program's name.
    enum class Kind { Error, Warning, Information, Plain };
    // YesNoDefaultNo: a question whose Yes is the risky answer, so a stray
    // Enter answers No.
    enum class Buttons { Ok, YesNo, YesNoDefaultNo };
    enum class Answer { Ok, Yes, No };

    virtual ~MessageBoxes() = default;
    virtual Answer show(Kind kind, Buttons buttons, const QString& text) = 0;

    Answer error(const QString& text) { return show(Kind::Error, Buttons::Ok, text); }
    Answer warning(const QString& text) { return show(Kind::Warning, Buttons::Ok, text); }
    Answer information(const QString& text) { return show(Kind::Information, Buttons::Ok, text); }
    Answer plain(const QString& text) { return show(Kind::Plain, Buttons::Ok, text); }
};

} // namespace platform
