#pragma once

#include "record_feed.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace records::central {

class CentralConnection;

// The newest record of one station's database as the server holds it;
// number 0 when it holds none.
struct ServerRecord {
    qint64 number = 0;
    QByteArray line;
    QByteArray chainValue;
};

// False with the server's words in `error` when it cannot be asked.
bool lastRecordOnServer(CentralConnection& connection, const QString& station, const QByteArray& generation,
                        ServerRecord& record, QString& error);

struct InsertOutcome {
    QString error;              // the server's words when it refused
    QByteArray sqlState;        // its code for the error
    qint64 differingRecord = 0; // a record the server holds with other contents

    bool ok() const { return error.isEmpty() && differingRecord == 0; }
};

// Adds the records to tolm_records with one INSERT, which a login allowed
// only INSERT and SELECT may run. A record the server holds already with the
// same line and chain value is a harmless resend and stays as it is; one it
// holds with other contents is named in `differingRecord`. The caller holds
// the transaction and rolls it back unless the outcome is ok.
InsertOutcome insertRecords(CentralConnection& connection, const QString& station, const QByteArray& generation,
                            const std::vector<FeedRecord>& records);

} // namespace records::central
