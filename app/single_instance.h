#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace app {

// Keeps one running copy of the program per user. The first copy holds a
// lock file and listens on a local socket; a later copy finds the lock taken,
// asks the first copy over the socket to come to the front, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names both the lock file and the socket; perUserKey() is the
    // program's own.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString perUserKey();

    // True when this copy is the first one; it then listens for later copies.
    bool isPrimary() const { return m_primary; }

    // Asks the first copy to come to the front. False when it cannot be
    // reached (it may still be starting); the caller ends either way.
    bool handOver();

signals:
    // A later copy has asked this one to come to the front.
    void activationRequested();

private:
    void readRequest();

    QString m_key;
    QLockFile m_lock;
    bool m_primary = false;
    QLocalServer* m_server = nullptr;
};

} // namespace app
