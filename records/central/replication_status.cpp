#include "replication_status.h"

#include "central_messages.h"

namespace records::central {

QString statusBarText(const ReplicationStatus& status)
{
    QString text = status.waiting > 0 ? messages::waitingText(status.waiting)
        : status.blocked              ? messages::NotUpToDate()
                                      : messages::UpToDate();
    if (!status.lastError.isEmpty())
        text += QStringLiteral(" \u2014 ") + messages::LastErrorPrefix() + status.lastError;
    return text;
}

} // namespace records::central
