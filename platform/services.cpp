/*
 * Shares one program-wide Services object whose pointers stay null until filled.
 */
#include "services.h"

namespace platform {

Services& services()
{
    static Services installed;
    return installed;
}

} // namespace platform
