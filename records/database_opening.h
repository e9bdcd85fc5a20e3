#pragma once

#include "record_database.h"
#include "record_spool.h"

#include <QList>
#include <QString>

namespace records {

// What the program does with its database once start-up has loaded it,
// before the first record: it takes the file for its own, settles the
// record chain (chaining late what a crash left unchained, or finding the
// chain lost), and writes the records a close had to keep in the spool.
struct DatabaseOpening {
    struct Box {
        bool error = false; // an error box, else an information box
        QString text;
    };
    // Another program holds the file: the program must not use it.
    bool inUse = false;
    // Boxes for the operator, in order.
    QList<Box> boxes;
    // A note for the status bar; empty for none.
    QString statusNote;
    // Records were added to the lines: the list shows them afresh.
    bool linesAdded = false;
};

DatabaseOpening openDatabaseForUse(RecordDatabase& database, RecordLines& lines, RecordSpool& spool);

} // namespace records
