/*
 * Builds the sentences shown to the user about failed writes, the record chain and spooled
 * records. The functions keep no state and do nothing but return text: what the sentences announce
 * is carried out by the callers. Each one looks up its translation first and fills in paths,
 * counts and error texts afterwards, so translators see the numbered placeholders. Where a count
 * matters, 1 has a sentence of its own and other values, 0 included, take the plural one.
 */
#include "record_messages.h"

#include <QCoreApplication>

namespace records {

namespace {

// Gives the free functions below a tr() with the context "RecordMessages". The name is part of the
// key translations are found by, so changing it loses the existing ones.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RecordMessages)
};

} // namespace

QString csvWriteErrorText(const QString& databasePath)
{
    return Text::tr("Error Writing to CSV file.\r\n\r\nThe CSV File name is: \r\n%1\r\n\r\nThe CSV file may be "
                    "missing,\r\nor is \"write protected\", or is in use by\r\nanother application.")
        .arg(databasePath);
}

// Starts with two line breaks because it is joined to the end of another text, which it separates
// with an empty line.
QString recordKeptText()
{
    return Text::tr("\r\n\r\nThe record is kept and will be written with the next record.");
}

QString chainBehindText(const QString& chainPath, const QString& systemError, qsizetype waiting)
{
    // This sentence spells out the 1 and has just two placeholders, so the count is not passed.
    if (waiting == 1) {
        return Text::tr("Record chain not written (%1: %2). 1 chain entry is kept and will be written with the "
                        "next record.")
            .arg(chainPath, systemError);
    }
    // One arg() call with several strings replaces the placeholders in a single pass. Chained
    // calls would search the inserted path again: a path holding "%2" would then have the system
    // error put into it. Numbers go through QString::number() to fit this form.
    return Text::tr("Record chain not written (%1: %2). %3 chain entries are kept and will be written with the "
                    "next record.")
        .arg(chainPath, systemError, QString::number(waiting));
}

// The reason is inserted as it comes, inside brackets in mid-sentence, so it should be a short
// phrase without a full stop, already in the user's language.
QString chainDamagedText(const QString& chainPath, const QString& reason)
{
    return Text::tr("Record chain not in use: %1 is left as it is (%2); new records are not chained. "
                    "\"Verify Records\" in the database window shows what is wrong.")
        .arg(chainPath, reason);
}

// One wording covers both a missing and a changed file; chainLostText() is the one that tells the
// cases apart.
QString chainLostStatusText(const QString& chainPath)
{
    return Text::tr("Record chain not in use: %1 has gone or has changed since this station wrote it; new "
                    "records are not chained.")
        .arg(chainPath);
}

QString chainMemoryFailedText(const QString& memoryPath, const QString& systemError)
{
    return Text::tr("Where the record chain stands could not be noted in %1 (%2); a lost chain file might "
                    "go unnoticed.")
        .arg(memoryPath, systemError);
}

QString chainLateText(qsizetype first, qsizetype last)
{
    // A range of one record is worded as a single record: 7 and 7 give "Record 7", while 7 and 9
    // give "Records 7 to 9". Chaining arg() does no harm here, as the first value inserted is
    // digits and cannot bring in a placeholder.
    if (first == last)
        return Text::tr("Record %1 had lost the chain entry in a crash and was chained late at this start.").arg(first);
    return Text::tr("Records %1 to %2 had lost the chain entry in a crash and were chained late at this start.")
        .arg(first)
        .arg(last);
}

// Does not judge the chain itself: the caller has already found it wrong, and the two counts only
// choose the explanation. With 120 entries remembered, -1 found means the file is missing, 80
// means it is shorter, and 120 or more means that its entries are not the expected ones.
QString chainLostText(const QString& databasePath, const QString& chainPath, qsizetype rememberedCount,
                      qsizetype foundCount)
{
    QString found;
    // The missing file has to be tested first, since -1 is also less than the remembered count and
    // would otherwise read as "holds only -1".
    if (foundCount < 0)
        found = Text::tr("the record chain file is missing");
    else if (foundCount < rememberedCount)
        found = Text::tr("the record chain file now holds only %1").arg(foundCount);
    else
        found = Text::tr("the record chain file no longer holds the entries this station wrote");
    // The explanation goes in at %4, after "but", which is why its three forms are lower-case
    // clauses without a full stop; their translations must fit there too.
    return Text::tr("The record chain of the database has gone or has been changed.\r\n\r\n"
                    "The CSV File name is: \r\n%1\r\n\r\nThe record chain file is: \r\n%2\r\n\r\n"
                    "This station wrote %3 chain entries for this database, but %4. Without them the "
                    "records cannot be proved unchanged.\r\n\r\n"
                    "New records are not chained until this is settled: restore the record chain file "
                    "from a backup and start TOLM Logger again, or archive the database in the supervisor's "
                    "database window to start a new chain.")
        .arg(databasePath, chainPath, QString::number(rememberedCount), found);
}

// Announces that the program will terminate, but only returns the text; ending the program is up
// to the caller.
QString databaseReadOnlyText(const QString& databasePath)
{
    return Text::tr("The Database CSV File cannot be written: it is read-only,\r\nor this user may not write "
                    "to it. The TOLM Logger program will now terminate.\r\n\r\nThe CSV File name is: \r\n%1"
                    "\r\n\r\nPlease allow this user to write to the file\r\nand then re-launch TOLM Logger.")
        .arg(databasePath);
}

QString recordsSpooledText(qsizetype count, const QString& databasePath, const QString& spoolPath)
{
    if (count == 1) {
        return Text::tr("1 record could not be written to the database:\r\n%1\r\n\r\nIt is kept in this file:\r\n"
                        "%2\r\n\r\nTOLM Logger writes it to the database at its next start.")
            .arg(databasePath, spoolPath);
    }
    return Text::tr("%1 records could not be written to the database:\r\n%2\r\n\r\nThey are kept in this file:\r\n"
                    "%3\r\n\r\nTOLM Logger writes them to the database at its next start.")
        .arg(QString::number(count), databasePath, spoolPath);
}

// Ends in a question, so the box needs answers to choose from, where recordsSpooledText() only
// informs. The error text stands before the spool path in the sentence, so the arguments are
// passed in another order than the parameters.
QString recordsNotSpooledText(qsizetype count, const QString& databasePath, const QString& spoolPath,
                              const QString& systemError)
{
    if (count == 1) {
        return Text::tr("1 record could not be written to the database:\r\n%1\r\n\r\nnor kept in this file (%2):\r\n"
                        "%3\r\n\r\nIf TOLM Logger closes now, it is lost. Close anyway?")
            .arg(databasePath, systemError, spoolPath);
    }
    return Text::tr("%1 records could not be written to the database:\r\n%2\r\n\r\nnor kept in this file (%3):\r\n"
                    "%4\r\n\r\nIf TOLM Logger closes now, they are lost. Close anyway?")
        .arg(QString::number(count), databasePath, systemError, spoolPath);
}

QString spoolWrittenText(qsizetype count, qsizetype first, qsizetype last, const QString& databasePath)
{
    // A single record is named by its first number alone and last is not used. Otherwise both ends
    // are named: 3 records from 101 to 103 read "records 101 to 103". The count is not checked
    // against the range.
    if (count == 1) {
        return Text::tr("1 record kept when TOLM Logger last closed was now written to the database as record %1:"
                        "\r\n%2")
            .arg(QString::number(first), databasePath);
    }
    return Text::tr("%1 records kept when TOLM Logger last closed were now written to the database as records %2 "
                    "to %3:\r\n%4")
        .arg(QString::number(count), QString::number(first), QString::number(last), databasePath);
}

// The error is that of the database write and comes ahead of both paths in the sentence, hence its
// early place in the arg() calls.
QString spoolNotWrittenText(qsizetype count, const QString& databasePath, const QString& spoolPath,
                            const QString& systemError)
{
    if (count == 1) {
        return Text::tr("1 record kept when TOLM Logger last closed could not be written to the database (%1):\r\n"
                        "%2\r\n\r\nThey stay in this file and are written at the next start:\r\n%3")
            .arg(systemError, databasePath, spoolPath);
    }
    return Text::tr("%1 records kept when TOLM Logger last closed could not be written to the database (%2):\r\n"
                    "%3\r\n\r\nThey stay in this file and are written at the next start:\r\n%4")
        .arg(QString::number(count), systemError, databasePath, spoolPath);
}

// Here the error is that of clearing the spool file; the database write has succeeded. That is why
// the user is asked to remove the file: left in place, it would be written again at the next
// start.
QString spoolNotRemovedText(const QString& databasePath, const QString& spoolPath, const QString& systemError)
{
    return Text::tr("The records kept when TOLM Logger last closed are in the database now:\r\n%1\r\n\r\n"
                    "but they could not be taken out of this file (%2):\r\n%3\r\n\r\nRemove the file "
                    "before the next start, or they will be written to the database a second time.")
        .arg(databasePath, systemError, spoolPath);
}

// The path shown is that of the database the records belong to, not of the one in use, which the
// text does not name.
QString spoolForOtherDatabaseText(qsizetype count, const QString& otherDatabase, const QString& spoolPath)
{
    if (count == 1) {
        return Text::tr("1 record kept when TOLM Logger last closed belong to another database:\r\n%1\r\n\r\nThey "
                        "stay in this file until that database is in use again:\r\n%2")
            .arg(otherDatabase, spoolPath);
    }
    return Text::tr("%1 records kept when TOLM Logger last closed belong to another database:\r\n%2\r\n\r\nThey "
                    "stay in this file until that database is in use again:\r\n%3")
        .arg(QString::number(count), otherDatabase, spoolPath);
}

} // namespace records
