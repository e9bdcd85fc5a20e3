#pragma once

#include "platform/file_dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

// Records every save dialog and answers from a script: each answer is the
// full path chosen, or an empty text for Cancel. A script that has run dry
// cancels.
class FakeFileDialogs final : public platform::FileDialogs {
public:
    struct Asked {
        QString caption;
        QString filter;
        QString defaultSuffix;
        QString suggestedPath;
    };

    QString saveFileName(const QString& caption, const QString& filter, const QString& defaultSuffix,
                         const QString& suggestedPath) override
    {
        asked.append({caption, filter, defaultSuffix, suggestedPath});
        if (onAsk)
            onAsk(asked.last());
        return answers.isEmpty() ? QString() : answers.dequeue();
    }

    QList<Asked> asked;
    QQueue<QString> answers;
    // Runs while the dialog is "open", before it answers.
    std::function<void(const Asked&)> onAsk;
};
