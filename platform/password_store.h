#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

class Folders;

// Where the current user's enciphered supervisor password is kept: one text
// value that only this user may read or change.
class PasswordStore {
public:
    enum class State {
        Missing,    // nothing stored yet
        Present,    // `value` holds what is stored (which may still be damaged)
        Unreadable, // something is stored but cannot be read; `error` says why
    };
    struct Stored {
        State state = State::Missing;
        QByteArray value;
        QString error;
    };
    struct Written {
        bool ok = false;
        QString error; // why it failed
    };

    virtual ~PasswordStore() = default;
    virtual Stored read() const = 0;
    // Replaces the stored value in one step: afterwards the store holds the
    // old value or the new one, never part of either.
    virtual Written write(const QByteArray& value) = 0;
    // Where the value lives, for the messages that name it.
    virtual QString location() const = 0;
};

// The current user's store: on Windows the value "USB-ID" under the key
// "Devices\USB_Device\Gx732451036" of the current user's registry; elsewhere
// a file below the per-user data folder (FilePasswordStore).
std::unique_ptr<PasswordStore> makeUserPasswordStore(const Folders& folders);

// The password this station gives the central database, in a store of its
// own beside the supervisor's: on Windows the value "CentralDB" under the
// same key; elsewhere the file "central-database-password" beside the
// supervisor's, with the same owner-only access.
std::unique_ptr<PasswordStore> makeCentralDatabasePasswordStore(const Folders& folders);

#ifndef Q_OS_WIN
// The value in a file of its own that only its owner may read or write
// (mode 0600 from the moment it exists). Each write goes to a new file
// beside it, which then replaces the old one.
class FilePasswordStore final : public PasswordStore {
public:
    explicit FilePasswordStore(QString path);

    Stored read() const override;
    Written write(const QByteArray& value) override;
    QString location() const override { return m_path; }

    // <per-user data folder>/TOLM/TOLM_Logger/supervisor-password
    static QString pathBelow(const QString& perUserDataFolder);
    // <per-user data folder>/TOLM/TOLM_Logger/central-database-password
    static QString centralPathBelow(const QString& perUserDataFolder);

    // Creates a new file that only its owner may read or write, by the same
    // call that makes it exist; fails (-1, errno set) when the name is taken,
    // also by a link. Returns the descriptor, open for writing.
    static int createOwnerOnlyFile(const QString& path);

private:
    QString m_path;
};
#endif

} // namespace platform
