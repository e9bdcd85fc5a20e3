#pragma once

#include "central_settings.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace records::central {

class CentralConnection;

// What "Test Connection" found, in plain words.
struct ProbeResult {
    bool ok = false;
    QString text;
};

// Connects, checks that the tables are current and that the login may store
// records for the station, and counts the station's records. Changes
// nothing at the server.
ProbeResult probeCentralDatabase(const CentralSettings& settings, const QString& password, int timeoutSeconds);

// One record found on the central database.
struct CentralRecord {
    QString station;
    QByteArray generation; // the station's database it belongs to
    QString site;
    qint64 recordNumber = 0;
    QString date;
    QString time;
    QString mediaOwner;
    QString mediaSerial;
    QString result;
};

// Successful destructions of this media serial number (compared exactly,
// after trimming) at any station, newest first.
QList<CentralRecord> destroyedAnywhere(CentralConnection& connection, const QString& mediaSerial, QString& error);

// Records whose media serial number or media owner contains `text` (case
// ignored), at most `limit`, newest first.
QList<CentralRecord> searchCentralRecords(CentralConnection& connection, const QString& text, int limit,
                                         QString& error);

} // namespace records::central

Q_DECLARE_METATYPE(records::central::CentralRecord)
