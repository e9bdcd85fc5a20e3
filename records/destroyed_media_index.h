#pragma once

#include "record_lines.h"

#include <QHash>
#include <QString>

#include <optional>

namespace records {

// Which media serial numbers the database holds a successful destruction
// for, so a medium brought a second time (or a mistyped number) can be
// pointed out. The index is built on the first question and then follows
// the lines as records are added, so neither start-up nor the hand-over
// waits for it.
class DestroyedMediaIndex {
public:
    struct Found {
        qsizetype recordNumber = 0;
        QString date;
    };

    // The newest successful record of this serial number (compared exactly,
    // after trimming); none for an empty number.
    std::optional<Found> find(const RecordLines& lines, const QString& mediaSerial);

    // The lines were replaced, not added to.
    void reset();

private:
    void indexUpTo(const RecordLines& lines);

    QHash<QString, Found> m_destroyed;
    qsizetype m_indexed = 0;
};

// A record's Result field counts as a success: the medium was degaussed,
// crushed, or both.
bool isSuccessResult(QStringView result);

} // namespace records
