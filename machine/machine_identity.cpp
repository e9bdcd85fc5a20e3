#include "machine_identity.h"

#include "decimal_integer.h"
#include "machine_messages.h"
#include "split_comma_text.h"

namespace machine {

QString MachineTypeText(char typeCode)
{
    switch (typeCode) {
    case 'B':
        return DegaussAndCrushTypeText;
    case 'C':
        return CrusherTypeText;
    case 'D':
        return DegausserTypeText;
    default:
        return UnknownTypeText;
    }
}

std::optional<MachineIdentity> ParseMachineInfo(QByteArrayView szMachineInfo)
{
    if (!szMachineInfo.startsWith(QByteArrayView("~,TOLM")))
        return std::nullopt;

    const QStringList fields = SplitCommaText(QString::fromLatin1(szMachineInfo));
    // A short reply or a destroy time that is not a number would leave the
    // panel half filled and the run without a length; such a device is
    // treated as not a machine.
    if (fields.size() < 8)
        return std::nullopt;
    const std::optional<qint32> destroyTime = parseDecimalInteger(fields[6]);
    if (!destroyTime)
        return std::nullopt;

    MachineIdentity identity;
    const QString& type = fields[2];
    const char first = type.isEmpty() ? '\0' : type[0].toLatin1();
    identity.typeCode = (first == 'B' || first == 'C' || first == 'D') ? first : 'U';
    identity.typeText = MachineTypeText(identity.typeCode);
    identity.model = fields[3];
    identity.serial = fields[4] == QLatin1String("4294967295") ? SerialNotSetText : fields[4];
    identity.firmware = fields[5];
    identity.destroyTimeText = fields[6];
    identity.destroyTime = *destroyTime;
    identity.cycles = fields[7];
    return identity;
}

} // namespace machine
