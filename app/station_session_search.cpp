// The station's search box: the record list narrowed to the records that
// match what is typed.

#include "station_session.h"

#include "station_messages.h"

#include "records/record_split.h"

#include <QTimer>

namespace app {

void StationSession::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    applySearch();
    emit listRefilled();
}

QString StationSession::searchNote() const
{
    if (!m_listModel->filtered() || m_listModel->rowCount() > 0)
        return QString();
    return station_messages::NoRecordMatchesNote().arg(records::trimRecordText(m_searchText));
}

void StationSession::applySearch()
{
    if (records::RecordSearchIndex::foldQuery(m_searchText).isEmpty()) {
        m_searchFilter.invalidate();
        m_listModel->showAll();
        return;
    }
    // Usually indexed already by the slices since start; a record stored
    // since is one line more.
    m_searchIndex.update(m_recordLines);
    m_listModel->showOnly(m_searchFilter.apply(m_searchIndex, m_searchText));
}

void StationSession::IndexForSearch()
{
    // About 10 ms a slice at a million records: the window keeps answering.
    constexpr qsizetype kLinesPerSlice = 20000;
    if (!m_searchIndex.update(m_recordLines, kLinesPerSlice))
        QTimer::singleShot(0, this, &StationSession::IndexForSearch);
}

} // namespace app
