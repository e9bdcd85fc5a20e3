#pragma once

#include "central_queries.h"
#include "central_settings.h"
#include "hand_over.h"
#include "lookup_questions.h"

#include <QList>
#include <QObject>

class QThread;

namespace records::central {

class LookupWorker;

// Questions to the central database that a window asks without waiting: the
// answer comes as a signal, or not at all when the server is slow (a short
// time-out), so a run never waits for it. Runs on a thread of its own, apart
// from the replication, so a long backfill does not hold an answer up.
class CentralLookup : public QObject {
    Q_OBJECT
public:
    CentralLookup(const CentralSettings& settings, const QString& password, int timeoutSeconds = 3,
                  QObject* parent = nullptr);
    ~CentralLookup() override;

    void askDestroyedBefore(const QString& mediaSerial);
    void search(const QString& text, int limit = 500);

signals:
    // Successful destructions of the serial number at any station.
    void destroyedBeforeAnswered(const QString& mediaSerial, const QList<records::central::CentralRecord>& found);
    // `error` in plain words when the search failed.
    void searchAnswered(const QString& text, const QList<records::central::CentralRecord>& found,
                        const QString& error);

private:
    friend class LookupWorker;
    void ask(LookupQuestion question);
    // On this object's thread: the answers the worker has put.
    void takeAnswers();

    HandOver<LookupQuestion> m_questions;
    HandOver<LookupAnswer> m_answers;
    QThread* m_thread = nullptr;
    LookupWorker* m_worker = nullptr;
};

} // namespace records::central
