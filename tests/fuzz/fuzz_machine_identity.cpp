// The reply to the identification command, as any device on the bridge might
// send it.

#include "decimal_oracle.h"
#include "fuzz_check.h"

#include "machine/machine_identity.h"
#include "machine/machine_messages.h"
#include "machine/split_comma_text.h"

using namespace machine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView reply = fuzz::bytesOf(data, size);
    const std::optional<MachineIdentity> identity = ParseMachineInfo(reply);

    const QStringList fields = SplitCommaText(QString::fromLatin1(reply));
    // The size test comes first so that fields[6] exists when it is read. More than eight fields
    // are accepted, and the prefix is compared on the raw bytes.
    const bool isMachine = reply.startsWith(QByteArrayView("~,TOLM")) && fields.size() >= 8
        && fuzz::decimal32(fields[6]).has_value();
    FUZZ_CHECK(identity.has_value() == isMachine);
    if (!identity)
        return 0;

    const QString& type = fields[2];
    // Only the first character counts, and case matters: "C12" gives 'C', while "c12" or an empty
    // field ends up as 'U'.
    const char first = type.isEmpty() ? '\0' : type[0].toLatin1();
    const bool known = first == 'B' || first == 'C' || first == 'D';
    FUZZ_CHECK(identity->typeCode == (known ? first : 'U'));
    FUZZ_CHECK(identity->typeText == MachineTypeText(identity->typeCode));
    FUZZ_CHECK(identity->model == fields[3]);
    // Compared as text, so "04294967295" is expected back unchanged.
    FUZZ_CHECK(identity->serial == (fields[4] == u"4294967295" ? SerialNotSetText : fields[4]));
    FUZZ_CHECK(identity->firmware == fields[5]);
    FUZZ_CHECK(identity->destroyTimeText == fields[6]);
    // The dereference relies on the check above: an identity exists only if this field converts.
    // "+30" must keep its sign in the text while the number is 30.
    FUZZ_CHECK(identity->destroyTime == *fuzz::decimal32(fields[6]));
    FUZZ_CHECK(identity->cycles == fields[7]);
    return 0;
}
