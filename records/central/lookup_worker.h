#pragma once

#include "central_connection.h"
#include "central_queries.h"
#include "hand_over.h"
#include "lookup_questions.h"

#include <QObject>

namespace records::central {

class CentralLookup;

// The lookup's side on its own thread.
class LookupWorker : public QObject {
    Q_OBJECT
public:
    // The worker takes its questions from `questions`, puts its answers in
    // `answers` and has `receiver`'s takeAnswers() called on its own
    // thread. All three outlive it.
    LookupWorker(CentralSettings settings, QString password, int timeoutSeconds,
                 HandOver<LookupQuestion>* questions, HandOver<LookupAnswer>* answers, CentralLookup* receiver);

    // From any thread: whatever the worker waits on at the server fails at
    // once; for a quick shutdown.
    void interrupt() { m_connection.interrupt(); }

public slots:
    // Questions wait in `questions`.
    void answerQuestions();
    void shutdown();

private:
    LookupAnswer answer(const LookupQuestion& question);
    // Runs `query(connection, error)` on the connection, opened when
    // needed; the plain reason when it cannot be answered.
    template <typename Query>
    QString ask(Query query);

    CentralSettings m_settings;
    QString m_password;
    CentralConnection m_connection;
    HandOver<LookupQuestion>* m_questions;
    HandOver<LookupAnswer>* m_answers;
    CentralLookup* m_receiver;
};

} // namespace records::central
