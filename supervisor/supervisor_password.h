#pragma once

#include "installation_settings.h"

#include "platform/password_store.h"

#include <QByteArray>
#include <QString>

namespace platform {
class MessageBoxes;
}

namespace supervisor {

// The cipher takes at most 80 characters; a new password needs at least 6.
inline constexpr int MaxPasswordLength = 80;
inline constexpr int MinNewPasswordLength = 6;

// A password as the cipher takes it: its 8-bit form (UTF-8), one character
// per byte, so that every password has a distinct stored form and an ASCII
// password gives the same one as on any other system.
QString passwordCipherText(const QString& password);

// Whether a stored value can be the cipher's output at all: 16 to 160
// hexadecimal digits, a multiple of 16. A value that cannot never matches.
bool looksEnciphered(const QByteArray& stored);

// The supervisor password: the installation's key and initial password, and
// the user's stored password. Every operation that fails tells the user in a
// box of its own.
class SupervisorPassword {
public:
    // Not set up: nothing matches and nothing can be stored.
    SupervisorPassword() = default;
    SupervisorPassword(InstallationLoad installation, platform::PasswordStore* store);

    // Start-up: when no password is stored yet, stores the initial one. A
    // stored value is never replaced here, also when it is damaged or cannot
    // be read: that would hand the supervisor settings to anyone who can
    // spoil the stored value.
    void StoreInitialPasswordIfNone(platform::MessageBoxes& boxes) const;

    // Whether the password can be asked for now; when not, says why.
    bool CanAskForPassword(platform::MessageBoxes& boxes) const;

    // True when `typed` enciphers to exactly the stored text (an empty or
    // too-long password never does); otherwise shows the refusal.
    bool CheckPassword(const QString& typed, platform::MessageBoxes& boxes) const;

    // Stores `newPassword` when its 8-bit form has 6 to 80 characters. True
    // when it was stored; every outcome has its box.
    bool SetNewPassword(const QString& newPassword, platform::MessageBoxes& boxes) const;

    // The stored password is still the installation's first one, which its
    // guide prints for anyone to read: it must be replaced before the
    // supervisor window opens. Judged on the stored value itself, so no
    // other record of it can be lost or forged.
    bool FirstPasswordInUse() const;

    // Replaces the first password by `newPassword`, typed twice: both the
    // same, different from the first password, and 6 to 80 characters in
    // their 8-bit form. True when it was stored; every outcome has its box.
    bool ReplaceFirstPassword(const QString& newPassword, const QString& repeated,
                              platform::MessageBoxes& boxes) const;

    // The stored text, empty when none is stored or it cannot be read.
    QByteArray getRegistryPassword() const;
    platform::PasswordStore::Written setRegistryPassword(const QByteArray& szPassword) const;

    const InstallationLoad& installation() const { return m_installation; }

private:
    // The enciphered form under the installation's key; empty when there is
    // no key or the password is empty or too long.
    QString encipher(const QString& password) const;
    bool store(const QString& password, platform::MessageBoxes& boxes) const;

    InstallationLoad m_installation;
    platform::PasswordStore* m_store = nullptr;
};

} // namespace supervisor
