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
    return m_shown ? int(m_shown->size()) : m_rows;
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kRecordListColumns.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    const QString& stored = columnsOfRow(index.row()).at(index.column());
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
    return QCoreApplication::translate("RecordList", kRecordListColumns[static_cast<size_t>(section)].header);
}

void RecordListModel::refresh()
{
    beginResetModel();
    m_rows = static_cast<int>(m_lines.count() - m_lines.headerLineCount());
    m_cachedRow = -1;
    m_cachedColumns.clear();
    endResetModel();
}

void RecordListModel::showOnly(std::vector<qsizetype> lineIndices)
{
    beginResetModel();
    m_shown = std::move(lineIndices);
    m_cachedRow = -1;
    m_cachedColumns.clear();
    endResetModel();
}

void RecordListModel::showAll()
{
    if (!m_shown)
        return;
    beginResetModel();
    m_shown.reset();
    m_cachedRow = -1;
    m_cachedColumns.clear();
    endResetModel();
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

const QStringList& RecordListModel::columnsOfRow(int row) const
{
    if (row == m_cachedRow && m_lines.count() == m_cachedLineCount)
        return m_cachedColumns;
    m_cachedColumns.clear();
    const qsizetype index = rowToRecordIndex(row);
    // The lines may have been emptied since the last refresh; such a row
    // shows empty columns until the list is refilled.
    const QStringList pieces = index < 0 ? QStringList() : splitRecordLine(m_lines.line(index));
    for (const RecordListColumn& column : kRecordListColumns)
        m_cachedColumns.append(pieces.value(static_cast<int>(column.field)));
    m_cachedRow = row;
    m_cachedLineCount = m_lines.count();
    return m_cachedColumns;
}

} // namespace records
