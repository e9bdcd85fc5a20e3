// "Certificate" of the "Report" group: one signed certificate of
// sanitization for the highlighted records, saved and, if wished, printed.

#include "main_form.h"

#include "certificate_maker.h"
#include "certificate_messages.h"
#include "station_session.h"

#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "records/record_list_model.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace app {

namespace {

// Beside the database: certificate-7.pdf, or certificate-3-9.pdf for
// records 3 to 9.
QString suggestedCertificatePath(const QString& databasePath, const QList<qsizetype>& numbers)
{
    QString name = QStringLiteral("certificate-%1").arg(numbers.first());
    if (numbers.size() > 1)
        name += QStringLiteral("-%1").arg(numbers.last());
    return QFileInfo(databasePath).absoluteDir().filePath(name + QStringLiteral(".pdf"));
}

} // namespace

void TMainForm::ButtonCertificateClick()
{
    if (m_session->busy())
        return;
    const platform::Services& services = platform::services();
    platform::MessageBoxes& boxes = *services.messageBoxes;

    // Rows are turned into lines through the list, which may be filtered.
    QList<qsizetype> numbers;
    for (const QModelIndex& index : ListBox->selectionModel()->selectedRows()) {
        const qsizetype line = m_session->listModel().rowToRecordIndex(index.row());
        if (line >= 0)
            numbers.append(m_session->RecordLines().recordNumberOfLine(line));
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.isEmpty()) {
        boxes.information(certificate_messages::NoRecordsHighlighted);
        return;
    }
    if (!services.fileDialogs)
        return;
    const QString path = services.fileDialogs->saveFileName(
        certificate_messages::SaveCaption, certificate_messages::SaveFilter, QStringLiteral("pdf"),
        suggestedCertificatePath(m_session->DatabasePath(), numbers));
    if (path.isEmpty())
        return;

    const CertificateFile made = writeCertificateFile(
        m_session->RecordLines(), m_session->DatabasePath(), numbers, sanitizationSettings(),
        certificateStationName(m_session->settingsFilePath()), path);
    if (!made.ok()) {
        boxes.error(made.problem);
        return;
    }
    QString saved = certificate_messages::savedAskPrint(made.records, made.pages, QDir::toNativeSeparators(path));
    if (made.keyCreated)
        saved += certificate_messages::keyMade(QDir::toNativeSeparators(stationKeyPath()));
    if (boxes.show(platform::MessageBoxes::Kind::Information, platform::MessageBoxes::Buttons::YesNo, saved)
        != platform::MessageBoxes::Answer::Yes)
        return;
    if (!services.printer || !services.printer->printDialog())
        return;
    if (!printing::printCertificate(made.document, made.title, *services.printer))
        boxes.error(certificate_messages::notPrinted(services.printer->currentPrinter(), QDir::toNativeSeparators(path)));
}

} // namespace app
