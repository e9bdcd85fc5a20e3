#pragma once

#include "central_connection.h"
#include "record_feed.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace records::central {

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

// Readies a new connection for batches of records; the server's words
// when it cannot.
QString prepareForBatches(CentralConnection& connection);

struct InsertOutcome {
    QString error;              // the server's words when it refused
    QByteArray sqlState;        // its code for the error
    qint64 differingRecord = 0; // a record the server holds with other contents

    bool ok() const { return error.isEmpty() && differingRecord == 0; }
};

// Records made ready for the server: every column of every record in the
// server's binary form, so that neither side escapes or parses text.
class PreparedBatch {
public:
    PreparedBatch(const QString& station, const QByteArray& generation, const std::vector<FeedRecord>& records);
    qsizetype size() const { return m_count; }
    qint64 lastNumber() const { return m_last; }

private:
    friend bool startInsert(CentralConnection&, const PreparedBatch&);
    friend InsertOutcome finishInsert(CentralConnection&, const PreparedBatch&);
    qsizetype m_count = 0;
    qint64 m_last = 0;
    QList<CentralConnection::BinaryParameter> m_insert;
    QList<CentralConnection::BinaryParameter> m_compare;
};

// Adds the batch to tolm_records with one INSERT, a transaction of its
// own, which a login allowed only INSERT and SELECT may run. A record the
// server holds already with the same line and chain value is a harmless
// resend and stays as it is; one it holds with other contents is named in
// `differingRecord`, and the batch is not kept. In two halves, so that the
// next batch can be made ready while the server works: startInsert is false
// when the batch could not be sent (finishInsert then says why).
bool startInsert(CentralConnection& connection, const PreparedBatch& batch);
InsertOutcome finishInsert(CentralConnection& connection, const PreparedBatch& batch);

// Both halves at once.
InsertOutcome insertRecords(CentralConnection& connection, const QString& station, const QByteArray& generation,
                            const std::vector<FeedRecord>& records);

} // namespace records::central
