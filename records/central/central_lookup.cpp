/*
 * Passes questions to a worker on a thread of its own and turns the answers it hands back into
 * signals. A question goes into m_questions before the queued call that makes the worker look
 * there, and the asking method returns without waiting. Answers come back through m_answers, which
 * takeAnswers() empties.
 */
#include "central_lookup.h"

#include "lookup_worker.h"

#include <QThread>

namespace records::central {

CentralLookup::CentralLookup(const CentralSettings& settings, const QString& password, int timeoutSeconds,
                             QObject* parent)
    : QObject(parent)
{
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("central lookup"));
    m_worker = new LookupWorker(settings, password, timeoutSeconds, &m_questions, &m_answers, this);
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

CentralLookup::~CentralLookup()
{
    // Called directly, since a queued call would wait behind a question under way. The blocking
    // shutdown() needs the thread's event loop still running, so quit() comes after it.
    m_worker->interrupt();
    QMetaObject::invokeMethod(m_worker, &LookupWorker::shutdown, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void CentralLookup::askDestroyedBefore(const QString& mediaSerial)
{
    ask({LookupQuestion::Kind::DestroyedBefore, mediaSerial, 0});
}

void CentralLookup::search(const QString& text, int limit)
{
    ask({LookupQuestion::Kind::Search, text, limit});
}

void CentralLookup::ask(LookupQuestion question)
{
    m_questions.put(std::move(question));
    QMetaObject::invokeMethod(m_worker, &LookupWorker::answerQuestions, Qt::QueuedConnection);
}

void CentralLookup::takeAnswers()
{
    for (const LookupAnswer& answer : m_answers.takeAll()) {
        if (answer.question.kind == LookupQuestion::Kind::Search) {
            emit searchAnswered(answer.question.text, answer.found, answer.error);
        } else if (answer.error.isEmpty()) {
            // No answer is as good as "not found": the run never waits for it.
            emit destroyedBeforeAnswered(answer.question.text, answer.found);
        }
    }
}

} // namespace records::central
