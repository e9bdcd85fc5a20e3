/*
 * Checks and replaces the supervisor password by enciphering what is typed and comparing the
 * result with the stored text; nothing is deciphered. A password goes through passwordCipherText()
 * and encipher() and reaches the store as Latin-1 digits. Empty text stands for failure both in
 * encipher() and in getRegistryPassword(), so comparisons rule it out first. The stored value is
 * not cached: each operation that needs it reads the store again.
 */
#include "supervisor_password.h"

#include "supervisor_messages.h"

#include "platform/message_boxes.h"
#include "platform/text_codec.h"

#include <algorithm>

namespace supervisor {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

QString passwordCipherText(const QString& password)
{
    // Latin-1 maps each byte to one character, so the size of the result is the byte count that
    // the length limits apply to.
    return QString::fromLatin1(platform::encodeLine(password));
}

bool looksEnciphered(const QByteArray& stored)
{
    const qsizetype digits = stored.size();
    // Zero needs its own test because 0 % 16 is 0. Each byte takes two digits, so the upper limit
    // is 2 * 80 = 160; 24 digits fail on the multiple and 176 on the limit.
    if (digits == 0 || digits % 16 != 0 || digits > 2 * MaxPasswordLength)
        return false;
    return std::all_of(stored.begin(), stored.end(), isHexDigit);
}

// The store is borrowed and not deleted here, so it must outlive this object. It may be null; the
// methods test for that before using it.
SupervisorPassword::SupervisorPassword(InstallationLoad installation, platform::PasswordStore* store)
    : m_installation(std::move(installation)), m_store(store)
{
}

QByteArray SupervisorPassword::getRegistryPassword() const
{
    if (!m_store)
        return QByteArray();
    const platform::PasswordStore::Stored stored = m_store->read();
    // Missing and unreadable look the same to the caller. Methods that must tell them apart read
    // the store themselves.
    if (stored.state != platform::PasswordStore::State::Present)
        return QByteArray();
    return stored.value;
}

platform::PasswordStore::Written SupervisorPassword::setRegistryPassword(const QByteArray& szPassword) const
{
    if (!m_store)
        return {false, SupervisorText::tr("There is no password store.")};
    return m_store->write(szPassword);
}

QString SupervisorPassword::encipher(const QString& password) const
{
    if (!m_installation.settings)
        return QString();
    return LoadXteaKey(m_installation.settings->PasswordKey).EncipherToHex(passwordCipherText(password));
}

bool SupervisorPassword::store(const QString& password, platform::MessageBoxes& boxes) const
{
    // The enciphered text is written without a test for empty, so callers must first make sure
    // that the settings exist and the length fits.
    const QString enciphered = encipher(password);
    const platform::PasswordStore::Written written = setRegistryPassword(enciphered.toLatin1());
    if (!written.ok) {
        boxes.error(passwordNotStoredText(m_store ? m_store->location() : QString(), written.error));
        return false;
    }
    return true;
}

void SupervisorPassword::StoreInitialPasswordIfNone(platform::MessageBoxes& boxes) const
{
    if (!m_installation.settings) {
        boxes.error(installationErrorText(m_installation.problem));
        return;
    }
    // Only Missing leads on to storing. A null store ends here without a box.
    if (!m_store || m_store->read().state != platform::PasswordStore::State::Missing)
        return;
    store(m_installation.settings->InitialSupervisorPassword, boxes);
}

bool SupervisorPassword::CanAskForPassword(platform::MessageBoxes& boxes) const
{
    if (!m_installation.settings) {
        boxes.error(supervisorClosedInstallationText(m_installation.problem));
        return false;
    }
    if (!m_store) {
        boxes.error(noPasswordStoredText(QString()));
        return false;
    }
    // One read supplies the state, the error and the value, so the message matches what was
    // judged.
    const platform::PasswordStore::Stored stored = m_store->read();
    switch (stored.state) {
    case platform::PasswordStore::State::Missing:
        boxes.error(noPasswordStoredText(m_store->location()));
        return false;
    case platform::PasswordStore::State::Unreadable:
        boxes.error(passwordUnreadableText(m_store->location(), stored.error));
        return false;
    case platform::PasswordStore::State::Present:
        break;
    }
    // A value of the wrong shape could match no password, so it is reported as damaged instead of
    // letting every attempt be called incorrect.
    if (!looksEnciphered(stored.value)) {
        boxes.error(passwordDamagedText(m_store->location()));
        return false;
    }
    return true;
}

bool SupervisorPassword::CheckPassword(const QString& typed, platform::MessageBoxes& boxes) const
{
    // An empty typed password enciphers to empty text, and a store that cannot be read also gives
    // empty text. Without the isEmpty() test the two would match and the password would be
    // accepted.
    const QString enciphered = encipher(typed);
    // The exact text: lower-case digits in the stored value never match.
    if (!enciphered.isEmpty() && enciphered.toLatin1() == getRegistryPassword())
        return true;
    boxes.error(PasswordIncorrectMessage());
    return false;
}

bool SupervisorPassword::FirstPasswordInUse() const
{
    if (!m_installation.settings)
        return false;
    const QString first = encipher(m_installation.settings->InitialSupervisorPassword);
    return !first.isEmpty() && first.toLatin1() == getRegistryPassword();
}

bool SupervisorPassword::ReplaceFirstPassword(const QString& newPassword, const QString& repeated,
                                              platform::MessageBoxes& boxes) const
{
    if (newPassword != repeated) {
        boxes.error(NewPasswordsDifferMessage());
        return false;
    }
    // Compares the forms the cipher takes, since those decide whether the stored text would be the
    // same. Without settings the test is skipped, and SetNewPassword() reports the problem.
    if (m_installation.settings
        && passwordCipherText(newPassword) == passwordCipherText(m_installation.settings->InitialSupervisorPassword)) {
        boxes.error(FirstPasswordKeptMessage());
        return false;
    }
    return SetNewPassword(newPassword, boxes);
}

bool SupervisorPassword::SetNewPassword(const QString& newPassword, platform::MessageBoxes& boxes) const
{
    // Counts bytes, not typed characters: three letters of two UTF-8 bytes each give 6 and pass,
    // five ASCII letters give 5 and do not.
    const qsizetype length = passwordCipherText(newPassword).size();
    if (length < MinNewPasswordLength) {
        boxes.error(NewPasswordTooShortMessage());
        return false;
    }
    if (length > MaxPasswordLength) {
        boxes.error(NewPasswordTooLongMessage());
        return false;
    }
    if (!m_installation.settings) {
        boxes.error(installationErrorText(m_installation.problem));
        return false;
    }
    // store() has already shown its own box on failure; another one here would tell the user
    // twice.
    if (!store(newPassword, boxes))
        return false;
    boxes.information(NewPasswordSetMessage());
    return true;
}

} // namespace supervisor
