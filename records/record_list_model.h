#pragma once

#include "record_fields.h"
#include "record_lines.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace records {

struct RecordListColumn {
    const char* header;
    int width; // pixels; also the column's minimum width
    RecordField field;
};

inline constexpr std::array<RecordListColumn, 8> kRecordListColumns = {{
    {QT_TRANSLATE_NOOP("RecordList", "Record"), 70, RecordField::Record},
    {QT_TRANSLATE_NOOP("RecordList", "Date"), 100, RecordField::Date},
    {QT_TRANSLATE_NOOP("RecordList", "Time"), 100, RecordField::Time},
    {QT_TRANSLATE_NOOP("RecordList", "Media P/N"), 90, RecordField::MediaPN},
    {QT_TRANSLATE_NOOP("RecordList", "Media S/N"), 90, RecordField::MediaSN},
    {QT_TRANSLATE_NOOP("RecordList", "Capacitor Voltage"), 140, RecordField::CapacitorVoltage},
    {QT_TRANSLATE_NOOP("RecordList", "Magnetic Field Gauss"), 150, RecordField::MagneticFieldGauss},
    {QT_TRANSLATE_NOOP("RecordList", "Degaussed/Destroyed"), 200, RecordField::Result},
}};

// The record list: one row per record line of RecordLines, newest first.
// Columns are cut from a line only when its row is drawn, and refresh()
// does no work per record, so a million records list at once. Header lines
// are not rows; each row shows, and maps back to, its own line.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        // A record whose run fell short of the site's rules: why, in a
        // sentence (also the row's tool tip); empty for any other record.
        ShortfallRole = Qt::UserRole + 1,
    };
    // Why the record of a line fell short, from its pieces (as
    // splitRecordLine gives them) and its RecordLines index; empty when it
    // did not. Asked only when a row is drawn.
    using ShortfallCheck = std::function<QString(const QStringList& pieces, qsizetype lineIndex)>;

    explicit RecordListModel(const RecordLines& lines, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Takes in the lines as they are now (PopulateListBox). A filter stays.
    void refresh();

    // Lists only these lines, RecordLines indices in the order given (the
    // search's newest first), until showAll().
    void showOnly(std::vector<qsizetype> lineIndices);
    void showAll();
    bool filtered() const { return m_shown.has_value(); }

    // The rules a row is marked by; every row is asked again.
    void setShortfallCheck(ShortfallCheck check);
    // The rules changed (the supervisor's settings, a run noted): every row
    // is asked again.
    void shortfallsChanged();

    // The 0-based RecordLines index of the row's line; -1 for no such row.
    qsizetype rowToRecordIndex(int row) const;
    // The record number ShowRecordData takes for the row: its line's index
    // + 1. Without header lines this is N - k for row k of N rows.
    qsizetype rowToRecordNumber(int row) const;

private:
    struct RowCache {
        int row = -1;
        qsizetype lineCount = 0;
        QStringList columns;
        QString shortfall;
    };
    const RowCache& cachedRow(int row) const;
    void forgetCachedRow();

    const RecordLines& m_lines;
    int m_rows = 0; // every record line
    std::optional<std::vector<qsizetype>> m_shown;
    ShortfallCheck m_shortfallCheck;
    // The columns of the row drawn last, as a view asks for a row's cells in
    // turn; the line count tells when the lines changed since.
    mutable RowCache m_cache;
};

} // namespace records
