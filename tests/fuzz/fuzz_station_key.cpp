// The station key file as a crash or anyone may have left it, and the
// public key a customer hands to --check-certificate: a key read from
// either signs and checks, and is written back as it was read.

#include "allocation_watch.h"
#include "fuzz_check.h"
#include "scratch_file.h"

#include "records/station_key.h"

using namespace records;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzz::ScratchFolder folder;
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QString keyPath =
        folder.write(QStringLiteral("station.key"), bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const fuzz::AllocationWatch watch;
    const StationKey::Result loaded = StationKey::load(keyPath);
    const PublicKey given = PublicKey::fromPem(bytes);
    FUZZ_CHECK(watch.largestAllocation() <= fuzz::AllocationWatch::allowanceFor(size));

    FUZZ_CHECK(loaded.key.isNull() != loaded.problem.isEmpty());
    FUZZ_CHECK(!loaded.created);
    if (!loaded.key.isNull()) {
        const QByteArray message("record: 1\n");
        const QByteArray signature = loaded.key.sign(message);
        FUZZ_CHECK(signature.size() == 64);
        const PublicKey own = loaded.key.publicKey();
        FUZZ_CHECK(own.verify(message, signature) && !own.verify("record: 2\n", signature));
        const PublicKey again = PublicKey::fromPem(own.pem());
        FUZZ_CHECK(!again.isNull() && again.fingerprint() == own.fingerprint() && again.verify(message, signature));
    }
    if (!given.isNull()) {
        FUZZ_CHECK(given.fingerprint().size() == 64);
        const PublicKey again = PublicKey::fromPem(given.pem());
        FUZZ_CHECK(!again.isNull() && again.fingerprint() == given.fingerprint() && again.pem() == given.pem());
        FUZZ_CHECK(!given.verify("record: 1\n", QByteArray(64, '\0')));
    }
    return 0;
}
