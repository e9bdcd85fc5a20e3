// "Certificate" of the "Report" group: one signed certificate of
// sanitization for the highlighted records, saved and, if wished, printed.

#include "main_form.h"

#include "certificate_command.h"
#include "certificate_maker.h"
#include "certificate_messages.h"
#include "station_name_form.h"
#include "station_session.h"

#include "cvlib/ini_profile.h"

#include "platform/file_dialogs.h"
#include "platform/folders.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "records/central/central_settings.h"
#include "records/record_list_model.h"
#include "records/station_key.h"

#include <QDir>
#include <QSaveFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace app {

namespace {

// Beside the database: certificate-7.pdf, or certificate-3-9.pdf for
// records 3 to 9.
// Certificates go to the user's documents, not beside the database or the
// station's key; the database's folder only where the system names none.
QString certificateFolder(const QString& databasePath)
{
    // A missing folder service and an empty documents path lead to the same fallback: for a
    // database at /data/records.csv the result is /data.
    const QString documents =
        platform::services().folders ? platform::services().folders->documentsPath() : QString();
    return documents.isEmpty() ? QFileInfo(databasePath).absolutePath() : documents;
}

// Expects a sorted list with at least one number, since the name is built from its first and last
// entries. Records 3, 5 and 9 also give certificate-3-9.pdf, so the name shows the ends of the
// selection, not that every record between is included.
QString suggestedCertificatePath(const QString& databasePath, const QList<qsizetype>& numbers)
{
    QString name = QStringLiteral("certificate-%1").arg(numbers.first());
    if (numbers.size() > 1)
        name += QStringLiteral("-%1").arg(numbers.last());
    return QDir(certificateFolder(databasePath)).filePath(name + QStringLiteral(".pdf"));
}

} // namespace

void TMainForm::exportPublicKey()
{
    const platform::Services& services = platform::services();
    platform::MessageBoxes& boxes = *services.messageBoxes;
    // The key is fetched before the file dialog, so a key problem is reported without first asking
    // for a path.
    const records::StationKey::Result key = records::StationKey::loadOrCreate(stationKeyPath());
    if (key.key.isNull()) {
        boxes.error(key.problem);
        return;
    }
    const QString path = services.fileDialogs->saveFileName(
        certificate_messages::ExportKeyCaption(), certificate_messages::ExportKeyFilter(), QStringLiteral("pem"),
        QDir(certificateFolder(m_session->DatabasePath())).filePath(QStringLiteral("tolm-station-public-key.pem")));
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // export leaves an existing file as it was. The chained test stops at the first failing step
    // and counts a short write as failure.
    QSaveFile file(path);
    const QByteArray text = publicKeyFileText(key.key.publicKey());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        boxes.error(certificate_messages::keyNotExported(path, file.errorString()));
        return;
    }
    boxes.information(certificate_messages::keyExported(path, key.key.publicKey().fingerprint()));
}

bool TMainForm::stationNamed()
{
    cvlib::IniProfile settings(m_session->settingsFilePath());
    if (records::central::stationNameChosen(settings))
        return true;
    TStationNameForm form(records::central::defaultStationName(), this);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The name has to reach the settings file before a certificate may be made:
    // readCertificateSettings reads that same file afterwards, and a name found there lets later
    // calls return at the first check.
    if (!records::central::saveStationName(settings, form.stationName())) {
        platform::services().messageBoxes->error(
            certificate_messages::stationNameNotSaved(QDir::toNativeSeparators(m_session->settingsFilePath())));
        return false;
    }
    return true;
}

// Gathers the highlighted record numbers, settles the station's name, writes one file or one per
// owner, then offers to print what was written. Cancelling a dialog before the writing ends the
// command with no certificate made.
void TMainForm::ButtonCertificateClick()
{
    if (m_session->busy())
        return;
    const platform::Services& services = platform::services();
    platform::MessageBoxes& boxes = *services.messageBoxes;

    // Rows are turned into lines through the list, which may be filtered.
    QList<qsizetype> numbers;
    for (const QModelIndex& index : ListBox->selectionModel()->selectedRows()) {
        // A list row, a line and a record number are three different things, so each row is
        // converted twice; a row with no line behind it gives a negative index and is skipped.
        const qsizetype line = m_session->listModel().rowToRecordIndex(index.row());
        if (line >= 0)
            numbers.append(m_session->RecordLines().recordNumberOfLine(line));
    }
    // The selection comes in no promised order, and std::unique drops only adjacent repeats, so
    // sorting must come first: 9, 3, 3 becomes 3, 9. The suggested file name relies on this order
    // too.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.isEmpty()) {
        boxes.information(certificate_messages::NoRecordsHighlighted());
        return;
    }
    if (!services.fileDialogs || !stationNamed())
        return;

    CertificateRequest request;
    // Points at the session's own lines, so the request must not outlive them.
    request.lines = &m_session->RecordLines();
    request.databasePath = m_session->DatabasePath();
    request.numbers = numbers;
    readCertificateSettings(request, m_session->settingsFilePath());
    request.rules = sanitizationSettings();

    // No certificate names another customer's media: records of several
    // owners make one certificate each, into a folder.
    QList<CertificateFile> made;
    const qsizetype owners = recordsByOwner(m_session->RecordLines(), numbers).size();
    if (owners > 1) {
        const QString folder = services.fileDialogs->existingFolder(
            certificate_messages::folderCaption(int(owners)), certificateFolder(m_session->DatabasePath()));
        if (folder.isEmpty())
            return;
        const OwnerCertificates written = writeCertificatePerOwner(request, folder);
        made = written.files;
        if (!written.ok()) {
            // On failure the last entry stands for the certificate that could not be written; it
            // is removed so that the message lists just those kept from before it.
            made.removeLast();
            boxes.error(written.problem + certificate_messages::keptBefore(made));
            return;
        }
    } else {
        const QString path = services.fileDialogs->saveFileName(
            certificate_messages::SaveCaption(), certificate_messages::SaveFilter(), QStringLiteral("pdf"),
            suggestedCertificatePath(m_session->DatabasePath(), numbers));
        if (path.isEmpty())
            return;
        made.append(writeCertificateFile(request, path));
        if (!made.first().ok()) {
            boxes.error(made.first().problem);
            return;
        }
    }
    // One file that reports a new key is enough for the message to name the key's path; otherwise
    // an empty string is passed.
    const bool keyCreated =
        std::any_of(made.begin(), made.end(), [](const CertificateFile& file) { return file.keyCreated; });
    const QString saved = certificate_messages::savedAskPrint(
        made, keyCreated ? QDir::toNativeSeparators(stationKeyPath()) : QString());
    if (boxes.show(platform::MessageBoxes::Kind::Information, platform::MessageBoxes::Buttons::YesNo, saved)
        != platform::MessageBoxes::Answer::Yes)
        return;
    // The certificates are already saved here, so declining to print loses nothing. One dialog
    // serves the whole batch, and the loop stops at the first failure: if the second of three
    // fails, the third is not sent to the printer, but all three files remain.
    if (!services.printer || !services.printer->printDialog())
        return;
    for (const CertificateFile& file : made) {
        if (!printing::printCertificate(file.document, file.title, *services.printer)) {
            boxes.error(certificate_messages::notPrinted(services.printer->currentPrinter(),
                                                        QDir::toNativeSeparators(file.path)));
            return;
        }
    }
}

} // namespace app
