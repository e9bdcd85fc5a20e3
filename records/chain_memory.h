#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace records::chain {

// What this station last knew of a database's record chain. A chain file
// that is deleted, cut short or replaced cannot say so itself; compared
// with this, it shows.
struct RememberedChain {
    QByteArray start;        // the chain's start value
    qsizetype chained = 0;   // entries known to be whole in the chain file
    QByteArray last;         // the chain value after `chained` entries
    // Records written to the database (or about to be) whose entries are
    // not yet in the chain file, the newest last, and the SHA-256 (hex) of
    // that newest record's line: after a crash between the two writes they
    // are the records at the end of the database, and are chained late.
    qsizetype unchained = 0;
    QByteArray newestHash;

    bool operator==(const RememberedChain&) const = default;
};

// The remembered chains of every database this station has used, by path,
// in a small file of the station's own:
//
//   # TOLM Logger remembered chains 1
//   <start> <chained> <last> <unchained> <newest hash or -> <path, percent-encoded>
//
// A change is one line appended, and the last line for a path is the one
// that counts: a station notes its chain twice for each record it stores,
// and replacing the file each time would cost more than storing the record.
// A line a crash tore (no line feed) is no line, and is cut off before the
// next is appended. Once the file has grown past kRewriteSize it is
// replaced whole by one line per database, so it is always either the old
// or the new one.
class ChainMemory {
public:
    // No path: nothing is remembered.
    explicit ChainMemory(QString filePath = QString());

    const QString& filePath() const { return m_filePath; }
    bool enabled() const { return !m_filePath.isEmpty(); }

    std::optional<RememberedChain> recall(const QString& databasePath) const;
    // The database (by its key) whose remembered chain ends at `last`, other
    // than `except`: the one a chain starting at `last` goes on from.
    std::optional<QString> chainEndingAt(const QByteArray& last, const QString& except) const;
    // False with the reason when the file cannot be read or replaced.
    bool remember(const QString& databasePath, const RememberedChain& chain, QString* systemError = nullptr);

    // Each change reaches the disk before it returns; the benchmark turns
    // that off.
    void setSyncEnabled(bool enabled) { m_sync = enabled; }

    // The key a database is known by: its absolute path, cleaned.
    static QString keyFor(const QString& databasePath);

    static constexpr qint64 kRewriteSize = 256 * 1024;

private:
    void loadOnce() const;
    int append(const QByteArray& line);
    int rewrite();

    QString m_filePath;
    bool m_sync = true;
    bool m_unsaved = false; // the file lags behind m_chains
    mutable qint64 m_fileEnd = -1; // past the file's last whole line, when it exists
    mutable bool m_loaded = false;
    mutable QString m_unreadable; // why the file could not be read
    mutable QMap<QString, RememberedChain> m_chains;
};

} // namespace records::chain
