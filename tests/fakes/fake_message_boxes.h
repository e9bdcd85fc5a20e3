#pragma once

#include "platform/message_boxes.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

// Records every box and answers Yes/No boxes from a script (No when the
// script has run dry), so workflow tests can assert the exact texts.
class FakeMessageBoxes final : public platform::MessageBoxes {
public:
    struct Shown {
        Kind kind;
        Buttons buttons;
        QString text;
    };

    Answer show(Kind kind, Buttons buttons, const QString& text) override
    {
        shown.append({kind, buttons, text});
        if (onShow)
            onShow(shown.last());
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        return answers.isEmpty() ? Answer::No : answers.dequeue();
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Shown& box : shown)
            all.append(box.text);
        return all;
    }

    // A box as one line: its kind, "?" when it asked Yes or No, and its text.
    static QString line(const Shown& box)
    {
        const char* kind = box.kind == Kind::Error     ? "error"
                           : box.kind == Kind::Warning ? "warning"
                           : box.kind == Kind::Plain   ? "plain"
                                                       : "information";
        const char* question = box.buttons == Buttons::Ok ? "" : "?";
        return QString::fromLatin1(kind) + QString::fromLatin1(question) + QStringLiteral(": ") + box.text;
    }

    QList<Shown> shown;
    QQueue<Answer> answers;
    std::function<void(const Shown&)> onShow;
};
