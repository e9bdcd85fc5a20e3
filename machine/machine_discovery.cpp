/*
 * Tries the attached bridges one by one over a single shared link. The link carries state between
 * calls, so their order counts: the count before the loop, the serial number before opening, and
 * the close before the next device is tried.
 */
#include "machine_discovery.h"

#include "d2xx_ansi_unit.h"

namespace machine {

namespace {
constexpr quint32 IdentifyTimeoutMs = 800;
constexpr quint32 ReplyWaitMs = 1000;
} // namespace

DiscoveryResult MachineDiscovery::FindFTDI()
{
    if (m_link.GetFTDeviceCount() != platform::FtOk)
        return {DiscoveryResult::Outcome::DriverCountFailed, {}, {}};
    if (m_link.UsbDeviceCount() == 0)
        return {DiscoveryResult::Outcome::NoMachine, {}, {}};
    return CheckMachineInfo(m_link.UsbDeviceCount());
}

DiscoveryResult MachineDiscovery::CheckMachineInfo(quint32 FtdiCount)
{
    for (quint32 index = 0; index < FtdiCount; ++index) {
        if (m_link.GetFTDeviceSerialNo(index) != platform::FtOk)
            continue;
        const QByteArray MachineUsbSerial = m_link.UsbDeviceString();
        if (m_link.Open_USB_Device_By_Serial_Number(MachineUsbSerial) != platform::FtOk)
            continue;

        // The results of these calls are not looked at; the device is judged by its reply alone.
        m_link.ResetUsbDevice();
        m_link.SetSerialParameters();
        m_link.SetUsbDeviceTimeouts(IdentifyTimeoutMs, IdentifyTimeoutMs);
        m_link.SetUsbDeviceRts();
        m_link.SetUsbDeviceDtr();
        m_link.SendUsbCommand("~\r");
        // The whole wait passes however soon the reply comes, so each device that opens costs at
        // least a second.
        m_link.LongDelay(ReplyWaitMs);
        const QByteArray reply = m_link.ReceiveUsbData();
        std::optional<MachineIdentity> identity;
        if (!reply.isEmpty())
            identity = ParseMachineInfo(reply);
        // Closed before the identity is checked, so both the return and the next turn leave no
        // device open.
        m_link.CloseUsbDevice();

        if (identity)
            return {DiscoveryResult::Outcome::Found, MachineUsbSerial, *identity};
    }
    return {DiscoveryResult::Outcome::NoMachine, {}, {}};
}

} // namespace machine
