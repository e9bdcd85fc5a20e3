#pragma once

#include <QString>

namespace records {

// The box shown when a record cannot be appended to the database file.
QString csvWriteErrorText(const QString& databasePath);

// Added to the write error box: a record whose append failed is kept and
// written to the file ahead of the next record.
QString recordKeptText();

// ---- The record chain, in the status bar ----------------------------------

// The last chain write failed; `waiting` entries are kept for the next one.
QString chainBehindText(const QString& chainPath, const QString& systemError, qsizetype waiting);
// The chain file is damaged or unreadable and is left as it is.
QString chainDamagedText(const QString& chainPath, const QString& reason);
// The chain file is gone, shorter or other than the one this station wrote.
QString chainLostStatusText(const QString& chainPath);
// The station's note of where its chains stand could not be saved.
QString chainMemoryFailedText(const QString& memoryPath, const QString& systemError);
// At start: records whose entries a crash lost were chained late.
QString chainLateText(qsizetype first, qsizetype last);

// The box, at start and in the database window, for a chain that is gone,
// shorter or other than the one this station wrote. `foundCount` is -1 when
// the chain file is gone.
QString chainLostText(const QString& databasePath, const QString& chainPath, qsizetype rememberedCount,
                      qsizetype foundCount);

// ---- Opening the database -------------------------------------------------

// At start: the database file exists but cannot be written.
QString databaseReadOnlyText(const QString& databasePath);

// ---- Records kept over a close ------------------------------------------

// Closing: the waiting records went to the spool file.
QString recordsSpooledText(qsizetype count, const QString& databasePath, const QString& spoolPath);
// Closing: the spool file could not be written either; a Yes closes all the
// same.
QString recordsNotSpooledText(qsizetype count, const QString& databasePath, const QString& spoolPath,
                              const QString& systemError);
// Start: the spooled records are in the database now.
QString spoolWrittenText(qsizetype count, qsizetype first, qsizetype last, const QString& databasePath);
// Start: the spooled records could not be written yet and stay spooled.
QString spoolNotWrittenText(qsizetype count, const QString& databasePath, const QString& spoolPath,
                            const QString& systemError);
// Start: the spooled records are in the database, but the spool file
// still holds them.
QString spoolNotRemovedText(const QString& databasePath, const QString& spoolPath, const QString& systemError);
// Start: the spool holds records for another database than the one in use.
QString spoolForOtherDatabaseText(qsizetype count, const QString& otherDatabase, const QString& spoolPath);

} // namespace records
