#include "certificate_statement.h"

#include "record_chain.h"
#include "station_key.h"

#include <QRegularExpression>

namespace records {

namespace {

constexpr QByteArrayView kFirstLine = "TOLM Logger certificate statement 1";
constexpr QByteArrayView kSignaturePrefix = "signature: ";
constexpr qsizetype kSignatureSize = 64;

// A value on one line: line breaks and other control characters would end
// or hide it.
QByteArray lineValue(const QString& text)
{
    QString value = text.trimmed();
    for (QChar& c : value) {
        if (c.unicode() < 32 || c == QChar(0x7F))
            c = u' ';
    }
    return value.toUtf8();
}

// A record field: also without commas, which separate the fields.
QByteArray fieldValue(const QString& text)
{
    QByteArray value = lineValue(text);
    value.replace(',', ' ');
    return value.trimmed();
}

QString fault(const QString& what)
{
    return QStringLiteral("The statement is not in the expected form: %1.").arg(what);
}

} // namespace

QByteArray CertificateStatement::body() const
{
    QByteArray text = kFirstLine.toByteArray() + '\n';
    text += "station: " + lineValue(station) + '\n';
    text += "signer: " + signer + '\n';
    text += "issued: " + issued.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    if (part > 0)
        text += "part: " + QByteArray::number(part) + " of " + QByteArray::number(parts) + '\n';
    if (!whole.isEmpty())
        text += "whole: " + whole + '\n';
    for (const StatementRecord& record : records) {
        text += "record: " + QByteArray::number(record.number) + ", " + fieldValue(record.date) + ", "
            + fieldValue(record.time) + ", " + fieldValue(record.mediaSerial) + ", " + fieldValue(record.result) + ", "
            + (record.chainValue.isEmpty() ? QByteArray("-") : record.chainValue) + '\n';
    }
    return text;
}

QByteArray CertificateStatement::signedText(const StationKey& key) const
{
    const QByteArray text = body();
    const QByteArray signature = key.sign(text);
    if (signature.isEmpty())
        return QByteArray();
    return text + kSignaturePrefix.toByteArray() + signature.toBase64() + '\n';
}

bool ParsedStatement::signatureValid(const PublicKey& key) const
{
    return ok() && key.verify(body, signature);
}

ParsedStatement parseStatement(QByteArrayView text)
{
    ParsedStatement parsed;
    QByteArrayView rest = text;
    if (rest.endsWith('\n'))
        rest.chop(1);
    const qsizetype signatureLine = rest.lastIndexOf(QByteArrayView("\nsignature: "));
    if (!rest.startsWith(kFirstLine) || signatureLine < 0) {
        parsed.problem = QStringLiteral("The text is not a TOLM Logger certificate statement.");
        return parsed;
    }
    parsed.body = rest.first(signatureLine + 1).toByteArray();
    const QByteArrayView encoded = rest.sliced(signatureLine + 1 + kSignaturePrefix.size());
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    // Only the one way of writing the signature counts, so that no two
    // texts carry the same signature.
    if (!decoded || decoded.decoded.size() != kSignatureSize || decoded.decoded.toBase64() != encoded) {
        parsed.problem = fault(QStringLiteral("the signature line"));
        return parsed;
    }
    parsed.signature = decoded.decoded;

    const QList<QByteArray> lines = parsed.body.chopped(1).split('\n');
    CertificateStatement& statement = parsed.statement;
    const auto field = [&](qsizetype index, QByteArrayView key, QByteArray& value) {
        if (index >= lines.size() || !lines[index].startsWith(key))
            return false;
        value = lines[index].mid(key.size());
        return true;
    };
    QByteArray station;
    QByteArray issued;
    if (lines.size() < 4 || lines[0] != kFirstLine || !field(1, "station: ", station)
        || !field(2, "signer: ", statement.signer) || !field(3, "issued: ", issued)) {
        parsed.problem = fault(QStringLiteral("its first lines"));
        return parsed;
    }
    statement.station = QString::fromUtf8(station);
    statement.issued = QDateTime::fromString(QString::fromLatin1(issued), Qt::ISODate);
    if (!chain::isHexValue(statement.signer) || !statement.issued.isValid()) {
        parsed.problem = fault(QStringLiteral("its signer or date"));
        return parsed;
    }
    statement.issued = statement.issued.toUTC();

    qsizetype index = 4;
    QByteArray part;
    if (field(index, "part: ", part)) {
        static const QRegularExpression form(QStringLiteral("^([1-9][0-9]*) of ([1-9][0-9]*)$"));
        const QRegularExpressionMatch match = form.match(QString::fromLatin1(part));
        statement.part = match.captured(1).toInt();
        statement.parts = match.captured(2).toInt();
        if (!match.hasMatch() || statement.part > statement.parts) {
            parsed.problem = fault(QStringLiteral("its part line"));
            return parsed;
        }
        ++index;
        if (!field(index, "whole: ", statement.whole) || !chain::isHexValue(statement.whole)) {
            parsed.problem = fault(QStringLiteral("its whole line"));
            return parsed;
        }
        ++index;
    }
    for (; index < lines.size(); ++index) {
        QByteArray value;
        const QList<QByteArray> fields = field(index, "record: ", value) ? value.split(',') : QList<QByteArray>();
        bool ok = fields.size() == 6;
        StatementRecord record;
        if (ok) {
            record.number = fields[0].toLongLong(&ok);
            ok = ok && record.number > 0 && fields[0] == QByteArray::number(record.number);
        }
        // Every field but the first follows ", ".
        for (qsizetype k = 1; ok && k < fields.size(); ++k)
            ok = fields[k].startsWith(' ');
        if (ok) {
            record.date = QString::fromUtf8(fields[1].mid(1));
            record.time = QString::fromUtf8(fields[2].mid(1));
            record.mediaSerial = QString::fromUtf8(fields[3].mid(1));
            record.result = QString::fromUtf8(fields[4].mid(1));
            const QByteArray chain = fields[5].mid(1);
            ok = chain == "-" || chain::isHexValue(chain);
            record.chainValue = chain == "-" ? QByteArray() : chain;
        }
        if (!ok) {
            parsed.problem = fault(QStringLiteral("line %1").arg(index + 1));
            return parsed;
        }
        statement.records.append(record);
    }
    if (statement.records.isEmpty() && statement.whole.isEmpty())
        parsed.problem = fault(QStringLiteral("it names no record"));
    return parsed;
}

} // namespace records
