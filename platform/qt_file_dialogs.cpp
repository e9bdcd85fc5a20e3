/*
 * Runs Qt's file dialogs modally for saving a file, choosing a folder and opening a file. Each
 * method builds a dialog over the window from dialogOwner(), sets it up, waits in exec() and
 * returns the first selected path. An empty text means that the user cancelled or nothing was
 * selected.
 */
#include "qt_file_dialogs.h"

#include "dialog_windows.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {

// "Text File (*.txt)" gives "txt"; a filter without one plain extension
// gives an empty text.
QString extensionOf(const QString& nameFilter)
{
    // Takes the first extension in the brackets: "Images (*.png *.jpg)" gives "png". "All files
    // (*)" has no dot and "(*.tar.gz)" has a second one, so neither matches.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)[ )]"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString QtFileDialogs::saveFileName(const QString& caption, const QString& filter, const QString& defaultSuffix,
                                   const QString& suggestedPath)
{
    QFileDialog dialog(dialogOwner(), caption);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The filters come as one text joined by ";;", while the dialog wants a list.
    dialog.setNameFilters(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setSizeGripEnabled(true);
    if (!suggestedPath.isEmpty()) {
        const QFileInfo suggested(suggestedPath);
        dialog.setDirectory(suggested.absolutePath());
        dialog.selectFile(suggested.fileName());
    }
    // A name typed without an extension takes the one of the file type shown.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultSuffix](const QString& chosen) {
        // Runs when the user picks another file type; until then the caller's suffix holds. It
        // also comes back for a type without a plain extension, so the suffix of an earlier choice
        // does not linger.
        const QString extension = extensionOf(chosen);
        dialog.setDefaultSuffix(extension.isEmpty() ? defaultSuffix : extension);
    });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

QString QtFileDialogs::existingFolder(const QString& caption, const QString& startFolder)
{
    QFileDialog dialog(dialogOwner(), caption, startFolder);
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

QString QtFileDialogs::openFileName(const QString& caption, const QString& filter, const QString& startPath)
{
    QFileDialog dialog(dialogOwner(), caption);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    if (!startPath.isEmpty()) {
        const QFileInfo start(startPath);
        // A folder is opened itself; for any other path its parent is opened. Only an existing
        // file is also preselected, so a path to a file since deleted still leads to its folder.
        dialog.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
        if (start.isFile())
            dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

} // namespace platform
