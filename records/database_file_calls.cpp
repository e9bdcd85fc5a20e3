/*
 * Hands out one shared table of file calls, filled with the system's functions on first use.
 */
#include "database_file_calls.h"

#include <sys/file.h>
#include <unistd.h>

namespace records {

DatabaseFileCalls DatabaseFileCalls::system()
{
    return {::flock, ::write, ::fsync, ::ftruncate, ::unlink};
}

DatabaseFileCalls& databaseFileCalls()
{
    static DatabaseFileCalls calls = DatabaseFileCalls::system();
    return calls;
}

} // namespace records
