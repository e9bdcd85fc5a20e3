#pragma once

#include <QString>

namespace app {

// Where the program keeps its database when the supervisor has chosen no
// other place: beside its settings file, below the per-user data folder.

inline constexpr char kUnsetDatabasePath[] = "Path";
inline constexpr char kDatabaseFileName[] = "tolm_log.csv";

// The per-user roaming data folder, or an empty text when there is none.
QString GetRoamingUserAppDataPath();
// The program's own data folder, with a separator at each end of the part it
// adds: roaming folder + "/TOLM/TOLM_Logger/".
QString GetLogFilePath();
// GetLogFilePath() + "tolm_log.csv".
QString DefaultDatabasePath();

// "Path" or an empty text in the settings means no database has been chosen.
bool isDatabasePathConfigured(const QString& string1);

// GetLogFilePath() + "TOLM_Logger.ini": the program's settings file.
QString SettingsFilePath();
// The database the program itself would open: the path in its settings
// file, else the default one. Nothing is created on the way.
QString ConfiguredDatabasePath();

// GetLogFilePath() + "TOLM_Logger.chains": where the station remembers the
// record chains it has written.
QString ChainMemoryPath();
// GetLogFilePath() + "TOLM_Logger.spool": records kept over a close.
QString SpoolPath();
// GetLogFilePath() + "TOLM_Logger.certificates": the last certificate
// number given.
QString CertificateNumbersPath();

} // namespace app
