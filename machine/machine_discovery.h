#pragma once

#include "machine_identity.h"

#include <QByteArray>
#include <QtGlobal>

namespace machine {

class D2XXAnsiUnit;

struct DiscoveryResult {
    enum class Outcome {
        DriverCountFailed, // the driver could not count its devices: say nothing
        NoMachine,         // show NoMachineMessage
        Found,
    };
    Outcome outcome = Outcome::NoMachine;
    QByteArray MachineUsbSerial; // the bridge to reopen for every later exchange; empty unless Found
    MachineIdentity identity;    // filled only when Found
};

// Asks every attached FTDI device in turn who it is ("~\r", one second's
// wait, one read) and stops at the first that answers as a destruction
// machine. Devices that fail to list or open, stay silent or answer as
// something else are passed over. Each device is opened and closed within
// its own trial; nothing is left open.
class MachineDiscovery {
public:
    explicit MachineDiscovery(D2XXAnsiUnit& link) : m_link(link) {}

    DiscoveryResult FindFTDI();
    DiscoveryResult CheckMachineInfo(quint32 FtdiCount);

private:
    D2XXAnsiUnit& m_link;
};

} // namespace machine
