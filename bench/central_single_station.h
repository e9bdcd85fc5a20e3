#pragma once

namespace bench {

// One station sends `count` records, `batch` to a transaction, once with
// the server's chain check and once without; prints what it measured.
// 0 when the server holds every record of both runs.
int runSingleStation(int count, int batch);

} // namespace bench
