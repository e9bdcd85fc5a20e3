#pragma once

#include "platform/file_dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

// Records every file dialog and answers from a script: each answer is the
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

    // Folder and open dialogs take their answers from the same script and
    // are recorded with an empty filter ("folder" as their suffix).
    QString existingFolder(const QString& caption, const QString& startFolder) override
    {
        asked.append({caption, QString(), QStringLiteral("folder"), startFolder});
        if (onAsk)
            onAsk(asked.last());
        return answers.isEmpty() ? QString() : answers.dequeue();
    }
    QString openFileName(const QString& caption, const QString& filter, const QString& startPath) override
    {
        asked.append({caption, filter, QStringLiteral("open"), startPath});
        if (onAsk)
            onAsk(asked.last());
        return answers.isEmpty() ? QString() : answers.dequeue();
    }

    QList<Asked> asked;
    QQueue<QString> answers;
    // Runs while the dialog is "open", before it answers.
    std::function<void(const Asked&)> onAsk;
};
