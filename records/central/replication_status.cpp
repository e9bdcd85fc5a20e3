/*
 * Builds the status bar's one line from a status snapshot: a count or verdict first, then any last
 * error.
 */
#include "replication_status.h"

#include "central_messages.h"

namespace records::central {

QString statusBarText(const ReplicationStatus& status)
{
    // Matters only when nothing waits: with waiting 0 and unconfirmed set, the text is the
    // not-up-to-date one.
    const bool upToDate = !status.blocked && !status.unconfirmed;
    QString text;
    if (status.server.isEmpty()) {
        text = status.waiting > 0 ? messages::waitingText(status.waiting)
            : upToDate            ? messages::UpToDate()
                                  : messages::NotUpToDate();
    } else {
        text = status.waiting > 0 ? messages::waitingElsewhereText(status.server, status.waiting)
            : upToDate            ? messages::UpToDateElsewhere().arg(status.server)
                                  : messages::NotUpToDateElsewhere().arg(status.server);
    }
    // Joined on after arg() has run, so a "%1" inside the error stays as written.
    if (!status.lastError.isEmpty())
        text += QStringLiteral(" \u2014 ") + messages::LastErrorPrefix() + status.lastError;
    return text;
}

} // namespace records::central
