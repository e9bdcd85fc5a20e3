/*
 * Serves table cells by turning a row into a line index, decoding and splitting that line, and
 * keeping the outcome for one row so that its other cells and tool tip reuse it. Without a filter,
 * row 0 is the last record line; with one, m_shown gives the line for each row. The lines are held
 * by reference and may change without notice, so refresh() has to follow a change, and the row
 * mapping tests its result against the current line count.
 */
#include "record_list_model.h"

#include "record_split.h"

namespace records {

RecordListModel::RecordListModel(const RecordLines& lines, QObject* parent)
    : QAbstractTableModel(parent), m_lines(lines)
{
    m_rows = static_cast<int>(m_lines.count() - m_lines.headerLineCount());
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // A filter that matched nothing is still a filter: an empty m_shown gives 0 rows, not m_rows.
    return m_shown ? int(m_shown->size()) : m_rows;
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kRecordListColumns.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == ShortfallRole || role == Qt::ToolTipRole) {
        const QString& shortfall = cachedRow(index.row()).shortfall;
        if (role == Qt::ToolTipRole && shortfall.isEmpty())
            return QVariant();
        return shortfall;
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    // cachedRow() appends one entry per list column even for a row without a line, so at() stays
    // in range.
    const QString& stored = cachedRow(index.row()).columns.at(index.column());
    // Results the program stored show in its language; the record keeps them.
    if (kRecordListColumns[size_t(index.column())].field == RecordField::Result)
        return shownValue(stored);
    return stored;
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0
        || section >= static_cast<int>(kRecordListColumns.size()))
        return QVariant();
    // The headers are only marked for translation where they are defined; the lookup here must use
    // the same context, "RecordList".
    return QCoreApplication::translate("RecordList", kRecordListColumns[static_cast<size_t>(section)].header);
}

void RecordListModel::refresh()
{
    beginResetModel();
    m_rows = static_cast<int>(m_lines.count() - m_lines.headerLineCount());
    forgetCachedRow();
    endResetModel();
}

void RecordListModel::showOnly(std::vector<qsizetype> lineIndices)
{
    beginResetModel();
    m_shown = std::move(lineIndices);
    forgetCachedRow();
    endResetModel();
}

void RecordListModel::showAll()
{
    // Leaving early spares the views a reset, which would lose their selection.
    if (!m_shown)
        return;
    beginResetModel();
    m_shown.reset();
    forgetCachedRow();
    endResetModel();
}

void RecordListModel::setShortfallCheck(ShortfallCheck check)
{
    m_shortfallCheck = std::move(check);
    shortfallsChanged();
}

void RecordListModel::shortfallsChanged()
{
    // The shortfall text is cached with the row, so it must go before views ask again.
    forgetCachedRow();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {ShortfallRole, Qt::ToolTipRole});
}

void RecordListModel::forgetCachedRow()
{
    m_cache.row = -1;
    m_cache.columns.clear();
    m_cache.shortfall.clear();
}

qsizetype RecordListModel::rowToRecordIndex(int row) const
{
    if (m_shown) {
        if (row < 0 || row >= int(m_shown->size()))
            return -1;
        const qsizetype index = (*m_shown)[size_t(row)];
        return index < m_lines.count() ? index : -1;
    }
    if (row < 0 || row >= m_rows)
        return -1;
    const qsizetype index = m_lines.indexOfNonHeaderLine(m_rows - 1 - row);
    return index < m_lines.count() ? index : -1;
}

qsizetype RecordListModel::rowToRecordNumber(int row) const
{
    const qsizetype index = rowToRecordIndex(row);
    return index < 0 ? 0 : index + 1;
}

const RecordListModel::RowCache& RecordListModel::cachedRow(int row) const
{
    if (row == m_cache.row && m_lines.count() == m_cache.lineCount)
        return m_cache;
    m_cache.columns.clear();
    const qsizetype index = rowToRecordIndex(row);
    // The lines may have been emptied since the last refresh; such a row
    // shows empty columns until the list is refilled.
    const QStringList pieces = index < 0 ? QStringList() : splitRecordLine(m_lines.line(index));
    // value() gives an empty string for a piece that a short line lacks.
    for (const RecordListColumn& column : kRecordListColumns)
        m_cache.columns.append(pieces.value(static_cast<int>(column.field)));
    m_cache.shortfall = index >= 0 && m_shortfallCheck ? m_shortfallCheck(pieces, index) : QString();
    m_cache.row = row;
    m_cache.lineCount = m_lines.count();
    return m_cache;
}

} // namespace records
