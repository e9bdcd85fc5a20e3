#pragma once

#include "platform/password_store.h"

// The stored value in memory. A test can plant any state, make the next
// writes fail, and count the writes.
class FakePasswordStore final : public platform::PasswordStore {
public:
    Stored read() const override { return stored; }

    Written write(const QByteArray& value) override
    {
        ++writes;
        if (!writeError.isEmpty())
            return {false, writeError};
        stored = {State::Present, value, QString()};
        return {true, QString()};
    }

    QString location() const override { return QStringLiteral("fake password store"); }

    void plant(const QByteArray& value) { stored = {State::Present, value, QString()}; }
    void makeUnreadable(const QString& error) { stored = {State::Unreadable, QByteArray(), error}; }

    Stored stored;
    QString writeError; // non-empty: every write fails with it
    int writes = 0;
};
