// The configuration record decoded as the window shows it (the configuration file's fields),
// and configuration files as a user may hand them over: every record the board sends decodes;
// a valid one reads back to its own bytes; shown and written back, a record decodes to the
// same fields again;
// a file either loads or is refused with a message that names it, and what loads saves and
// loads back unchanged.
#include "ConfigFile.h"
#include "FuzzTarget.h"

#include <QCoreApplication>

#include <algorithm>

using namespace kv3;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString name = QStringLiteral("fuzz.kv3cfg");

    // The first 41 bytes: a record as the board sends it (missing bytes are 0).
    ConfigRecord record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    const QByteArray shown = ConfigFile::toBytes(record);
    const ConfigFile::Parsed written = ConfigFile::fromBytes(shown, name);
    FUZZ_CHECK(written.record.has_value() && written.error.isEmpty());
    // A record the board holds as valid is what `read` and the copies before new firmware
    // write: it reads back byte for byte, so that writing the file restores the board exactly.
    if (recordValid(record))
        FUZZ_CHECK(*written.record == record);
    // Written back and shown again, the same fields: from then on the record stays as it is.
    FUZZ_CHECK(ConfigFile::toBytes(*written.record) == shown);

    // The rest: a configuration file.
    if (size <= record.size())
        return 0;
    const QByteArray file(reinterpret_cast<const char*>(data) + record.size(),
                          qsizetype(size - record.size()));
    const ConfigFile::Parsed given = ConfigFile::fromBytes(file, name);
    FUZZ_CHECK(given.record.has_value() == given.error.isEmpty());
    if (!given.record) {
        FUZZ_CHECK(given.error.startsWith(name + QStringLiteral(": ")));
        return 0;
    }
    const ConfigFile::Parsed back = ConfigFile::fromBytes(ConfigFile::toBytes(*given.record), name);
    FUZZ_CHECK(back.record.has_value() && *back.record == *given.record);
    return 0;
}
