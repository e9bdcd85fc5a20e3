#include "record_messages.h"

namespace records {

QString csvWriteErrorText(const QString& databasePath)
{
    return QStringLiteral("Error Writing to CSV file.\r\n\r\nThe CSV File name is: \r\n") + databasePath
        + QStringLiteral("\r\n\r\nThe CSV file may be missing,\r\nor is \"write protected\", or is in use by\r\n"
                         "another application.");
}

QString recordKeptText()
{
    return QStringLiteral("\r\n\r\nThe record is kept and will be written with the next record.");
}

QString chainBehindText(const QString& chainPath, const QString& systemError, qsizetype waiting)
{
    return QStringLiteral("Record chain not written (%1: %2). %3 chain %4 kept and will be written with the next "
                          "record.")
        .arg(chainPath, systemError)
        .arg(waiting)
        .arg(waiting == 1 ? QStringLiteral("entry is") : QStringLiteral("entries are"));
}

QString chainDamagedText(const QString& chainPath, const QString& reason)
{
    return QStringLiteral("Record chain not in use: %1 is left as it is (%2); new records are not chained. "
                          "\"Verify Records\" in the database window shows what is wrong.")
        .arg(chainPath, reason);
}

QString chainLostStatusText(const QString& chainPath)
{
    return QStringLiteral("Record chain not in use: %1 has gone or has changed since this station wrote it; new "
                          "records are not chained.")
        .arg(chainPath);
}

QString chainMemoryFailedText(const QString& memoryPath, const QString& systemError)
{
    return QStringLiteral("Where the record chain stands could not be noted in %1 (%2); a lost chain file might "
                          "go unnoticed.")
        .arg(memoryPath, systemError);
}

QString chainLateText(qsizetype first, qsizetype last)
{
    const QString which =
        first == last ? QStringLiteral("Record %1").arg(first) : QStringLiteral("Records %1 to %2").arg(first).arg(last);
    return which + QStringLiteral(" had lost the chain entry in a crash and %1 chained late at this start.")
                       .arg(first == last ? QStringLiteral("was") : QStringLiteral("were"));
}

QString chainLostText(const QString& databasePath, const QString& chainPath, qsizetype rememberedCount,
                      qsizetype foundCount)
{
    QString found;
    if (foundCount < 0)
        found = QStringLiteral("the record chain file is missing");
    else if (foundCount < rememberedCount)
        found = QStringLiteral("the record chain file now holds only %1").arg(foundCount);
    else
        found = QStringLiteral("the record chain file no longer holds the entries this station wrote");
    return QStringLiteral("The record chain of the database has gone or has been changed.\r\n\r\n"
                          "The CSV File name is: \r\n%1\r\n\r\nThe record chain file is: \r\n%2\r\n\r\n"
                          "This station wrote %3 chain entries for this database, but %4. Without them the "
                          "records cannot be proved unchanged.\r\n\r\n"
                          "New records are not chained until this is settled: restore the record chain file "
                          "from a backup and start TOLM Logger again, or archive the database in the supervisor's "
                          "database window to start a new chain.")
        .arg(databasePath, chainPath)
        .arg(rememberedCount)
        .arg(found);
}

QString databaseReadOnlyText(const QString& databasePath)
{
    return QStringLiteral("The Database CSV File cannot be written: it is read-only,\r\nor this user may not write "
                          "to it. The TOLM Logger program will now terminate.\r\n\r\nThe CSV File name is: \r\n")
        + databasePath
        + QStringLiteral("\r\n\r\nPlease allow this user to write to the file\r\nand then re-launch TOLM Logger.");
}

QString recordsSpooledText(qsizetype count, const QString& databasePath, const QString& spoolPath)
{
    return QStringLiteral("%1 %2 could not be written to the database:\r\n%3\r\n\r\n%4 kept in this file:\r\n%5\r\n\r\n"
                          "TOLM Logger writes %6 to the database at its next start.")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("record") : QStringLiteral("records"))
        .arg(databasePath)
        .arg(count == 1 ? QStringLiteral("It is") : QStringLiteral("They are"))
        .arg(spoolPath)
        .arg(count == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

QString recordsNotSpooledText(qsizetype count, const QString& databasePath, const QString& spoolPath,
                              const QString& systemError)
{
    return QStringLiteral("%1 %2 could not be written to the database:\r\n%3\r\n\r\nnor kept in this file (%4):\r\n"
                          "%5\r\n\r\nIf TOLM Logger closes now, %6 lost. Close anyway?")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("record") : QStringLiteral("records"))
        .arg(databasePath, systemError, spoolPath)
        .arg(count == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
}

QString spoolWrittenText(qsizetype count, qsizetype first, qsizetype last, const QString& databasePath)
{
    const QString which =
        first == last ? QStringLiteral("record %1").arg(first) : QStringLiteral("records %1 to %2").arg(first).arg(last);
    return QStringLiteral("%1 %2 kept when TOLM Logger last closed %3 now written to the database as %4:\r\n%5")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("record") : QStringLiteral("records"))
        .arg(count == 1 ? QStringLiteral("was") : QStringLiteral("were"))
        .arg(which, databasePath);
}

QString spoolNotWrittenText(qsizetype count, const QString& databasePath, const QString& spoolPath,
                            const QString& systemError)
{
    return QStringLiteral("%1 %2 kept when TOLM Logger last closed could not be written to the database (%3):\r\n%4"
                          "\r\n\r\nThey stay in this file and are written at the next start:\r\n%5")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("record") : QStringLiteral("records"))
        .arg(systemError, databasePath, spoolPath);
}

QString spoolNotRemovedText(const QString& databasePath, const QString& spoolPath, const QString& systemError)
{
    return QStringLiteral("The records kept when TOLM Logger last closed are in the database now:\r\n%1\r\n\r\n"
                          "but they could not be taken out of this file (%2):\r\n%3\r\n\r\nRemove the file "
                          "before the next start, or they will be written to the database a second time.")
        .arg(databasePath, systemError, spoolPath);
}

QString spoolForOtherDatabaseText(qsizetype count, const QString& otherDatabase, const QString& spoolPath)
{
    return QStringLiteral("%1 %2 kept when TOLM Logger last closed belong to another database:\r\n%3\r\n\r\nThey stay "
                          "in this file until that database is in use again:\r\n%4")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("record") : QStringLiteral("records"))
        .arg(otherDatabase, spoolPath);
}

} // namespace records
