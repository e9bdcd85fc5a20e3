/*
 * Takes hold of the database file first, then settles its chain, and only then writes the spooled
 * records. What the operator should hear is gathered in the returned value in that same order;
 * nothing is shown from here. A file in use elsewhere ends the work before the chain or the spool
 * is touched.
 */
#include "database_opening.h"

namespace records {

DatabaseOpening openDatabaseForUse(RecordDatabase& database, RecordLines& lines, RecordSpool& spool)
{
    DatabaseOpening opening;
    const RecordDatabase::HoldResult held = database.hold();
    if (held.inUse) {
        opening.inUse = true;
        return opening;
    }

    // A chain that cannot be used is reported, never rewritten.
    database.attachChain(lines);
    const QString lost = database.chainLostText();
    if (!lost.isEmpty())
        opening.boxes.append({true, lost});
    if (database.lateFirst() > 0)
        opening.statusNote = chainLateText(database.lateFirst(), database.lateLast());

    // Taken after the chain is settled, so linesAdded reports only what the spool added: 10 before
    // and 12 after gives true.
    const qsizetype before = lines.count();
    const SpoolOutcome spooled = writeSpooledRecords(spool, database, lines);
    if (spooled.written > 0) {
        opening.boxes.append(
            {false, spoolWrittenText(spooled.written, spooled.firstNumber, spooled.lastNumber, database.path())});
    }
    if (spooled.notWritten > 0) {
        opening.boxes.append(
            {true, spoolNotWrittenText(spooled.notWritten, database.path(), spool.filePath(), spooled.systemError)});
    }
    if (!spooled.notRemoved.isEmpty())
        opening.boxes.append({true, spoolNotRemovedText(database.path(), spool.filePath(), spooled.notRemoved)});
    if (spooled.forOthers > 0)
        opening.boxes.append({false, spoolForOtherDatabaseText(spooled.forOthers, spooled.otherDatabase, spool.filePath())});
    opening.linesAdded = lines.count() != before;
    return opening;
}

} // namespace records
