#pragma once

#include "record_lines.h"

#include <QHash>
#include <QString>

#include <optional>

namespace records {

// Which media serial numbers the database holds a successful destruction
// for, so a medium brought a second time (or a mistyped number) can be
// pointed out. The index follows the lines as records are added; it is built
// piece by piece while the program is idle after start-up (indexSome), and
// a question finishes whatever is left.
class DestroyedMediaIndex {
public:
    struct Found {
        qsizetype recordNumber = 0;
        QString date;
    };

    // The newest successful record of this serial number (compared exactly,
    // after trimming); none for an empty number.
    std::optional<Found> find(const RecordLines& lines, const QString& mediaSerial);

    // Indexes up to `maxLines` more lines; true once every line is indexed.
    bool indexSome(const RecordLines& lines, qsizetype maxLines);

    // The lines were replaced, not added to.
    void reset();

private:
    // Serial numbers are kept as a 64-bit hash of their UTF-8 text, with the
    // index of the newest successful record's line: a million records take
    // a few tens of megabytes, and a hit is checked against the line itself.
    QHash<size_t, qsizetype> m_newestLine;
    qsizetype m_indexed = 0;
};

} // namespace records
