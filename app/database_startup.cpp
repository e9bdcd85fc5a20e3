#include "database_startup.h"

#include "database_location.h"
#include "startup_messages.h"

#include "platform/message_boxes.h"
#include "records/record_database.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// Uses a file that is already there: refused while another program holds
// it, otherwise read whole.
void openExisting(DatabaseStartup& outcome, records::RecordLines& lines, platform::MessageBoxes& boxes)
{
    const records::RecordDatabase database(outcome.databasePath);
    // A file that passes the in-use test but still cannot be read is refused
    // the same way: going on with no lines would number the next record 1.
    if (records::FileInUse(outcome.databasePath) || !database.load(lines).ok) {
        outcome.unavailable = true;
        boxes.error(startup_messages::databaseInUse(outcome.databasePath));
        return;
    }
    outcome.listDue = true;
}

} // namespace

DatabaseStartup settleStartupDatabase(const QString& string1, const QString& defaultPath,
                                      records::RecordLines& lines, platform::MessageBoxes& boxes)
{
    DatabaseStartup outcome;
    outcome.string1 = string1;
    const bool configured = isDatabasePathConfigured(string1);
    outcome.databasePath = configured ? string1 : defaultPath;

    if (records::RecordDatabase(outcome.databasePath).exists()) {
        openExisting(outcome, lines, boxes);
        return outcome;
    }

    if (configured) {
        const auto answer = boxes.show(platform::MessageBoxes::Kind::Warning,
                                       platform::MessageBoxes::Buttons::YesNo,
                                       startup_messages::databaseMissing(string1));
        if (answer != platform::MessageBoxes::Answer::Yes) {
            outcome.unavailable = true;
            return outcome;
        }
    }

    outcome.databasePath = defaultPath;
    outcome.string1 = defaultPath;
    const records::RecordDatabase database(defaultPath);
    // Only the configured file was missing; one at the default place is the
    // operator's earlier database and is used as it is.
    if (database.exists()) {
        openExisting(outcome, lines, boxes);
        return outcome;
    }

    QDir().mkpath(QFileInfo(defaultPath).absolutePath());
    if (!database.createEmpty().ok) {
        outcome.unavailable = true;
        boxes.error(startup_messages::databaseCannotBeCreated(defaultPath));
        return outcome;
    }
    lines.clear();
    return outcome;
}

} // namespace app
