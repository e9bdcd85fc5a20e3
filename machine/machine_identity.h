#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace machine {

// Who the machine said it is, ready for the machine panel.
struct MachineIdentity {
    char typeCode = 'U';        // MachineTypeCode: B, C, D, or U when not recognised
    QString typeText;           // "Degauss & Crush", "Crusher", "Degausser" or "Unknown"
    QString model;
    QString serial;             // "Not Set Yet" when the machine reports 4294967295
    QString firmware;
    QString destroyTimeText;    // as received
    qint32 destroyTime = 0;     // MachineDestroyTime, whole seconds
    QString cycles;

    friend bool operator==(const MachineIdentity&, const MachineIdentity&) = default;
};

// The panel text of a machine type code.
QString MachineTypeText(char typeCode);

// Reads the reply to "~\r": "~,TOLM,type,model,serial,firmware,destroy time,
// cycles". Accepted only when it begins with exactly "~,TOLM", has at least
// eight fields and its destroy time is a decimal integer; anything else is
// not a machine.
std::optional<MachineIdentity> ParseMachineInfo(QByteArrayView szMachineInfo);

} // namespace machine
