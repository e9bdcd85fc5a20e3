#pragma once

// A database with its chain, made for a test the way the program makes one,
// every step's result checked.

#include "records/record_database.h"

#include <QString>

#include <functional>

namespace test_support {

struct StoreOptions {
    // Off where a test stores many records and no power is lost.
    bool sync = true;
    // Empty: the database's own default.
    QString chainMemoryPath;
};

inline StoreOptions withoutSync()
{
    StoreOptions options;
    options.sync = false;
    return options;
}

// Makes an empty database at `path` with its chain and stores `count`
// records, record n's fields from `fieldsOf(n)`. False at the first step
// that fails.
[[nodiscard]] inline bool storeRecords(const QString& path, int count,
                                       const std::function<records::RecordFields(int number)>& fieldsOf,
                                       const StoreOptions& options = {})
{
    records::RecordDatabase database(path);
    database.setSyncEnabled(options.sync);
    if (!options.chainMemoryPath.isEmpty())
        database.setChainMemoryPath(options.chainMemoryPath);
    records::RecordLines lines;
    if (!database.createEmpty().ok || !database.load(lines).ok || !database.attachChain(lines).ok)
        return false;
    for (int number = 1; number <= count; ++number) {
        if (!database.storeRecord(lines, fieldsOf(number)).ok)
            return false;
    }
    return true;
}

} // namespace test_support
