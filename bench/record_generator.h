#pragma once

#include "records/record_fields.h"

#include <QString>

#include <random>

namespace bench {

// A record as an operator station fills it day after day: common company,
// owner and part names, serial numbers that differ, a few empty fields and
// a few non-ASCII letters.
records::RecordFields realisticRecord(std::mt19937& random, int number);

// Writes a database file of `count` such records, numbered from 1, each line
// ended by CR LF. The same count and seed always give the same file; other
// seeds give other stations' records.
bool generateRecordFile(const QString& path, int count, unsigned seed = 12345);

} // namespace bench
