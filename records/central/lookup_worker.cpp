#include "lookup_worker.h"

#include "central_lookup.h"

namespace records::central {

LookupWorker::LookupWorker(CentralSettings settings, QString password, int timeoutSeconds,
                           HandOver<LookupQuestion>* questions, HandOver<LookupAnswer>* answers, CentralLookup* receiver)
    : m_settings(std::move(settings)),
      m_password(std::move(password)),
      // A slow server must not keep an answer so long that it no longer
      // matters.
      m_connection(timeoutSeconds, timeoutSeconds * 1000, ServerChoice::PreferStandby),
      m_questions(questions),
      m_answers(answers),
      m_receiver(receiver)
{
}

template <typename Query>
QString LookupWorker::ask(Query query)
{
    // A connection left open since the last question may have died with a
    // server restart meanwhile: that failure earns one more try, afresh.
    for (int attempt = 0;; ++attempt) {
        const bool wasOpen = m_connection.isOpen();
        if (const QString why = m_connection.open(m_settings, m_password); !why.isEmpty())
            return why;
        QString error;
        query(m_connection, error);
        if (error.isEmpty())
            return QString();
        m_connection.close();
        if (!wasOpen || attempt > 0)
            return plainError(error, m_settings, m_connection.server());
    }
}

void LookupWorker::answerQuestions()
{
    for (const LookupQuestion& question : m_questions->takeAll()) {
        m_answers->put(answer(question));
        QMetaObject::invokeMethod(m_receiver, &CentralLookup::takeAnswers, Qt::QueuedConnection);
    }
}

LookupAnswer LookupWorker::answer(const LookupQuestion& question)
{
    LookupAnswer answer{question, {}, {}};
    QList<CentralRecord> found;
    answer.error = ask([&](CentralConnection& connection, QString& error) {
        found = question.kind == LookupQuestion::Kind::DestroyedBefore
                    ? destroyedAnywhere(connection, question.text, error)
                    : searchCentralRecords(connection, question.text, question.limit, error);
    });
    if (answer.error.isEmpty())
        answer.found = found;
    return answer;
}

void LookupWorker::shutdown()
{
    m_connection.close();
    delete this;
}

} // namespace records::central
