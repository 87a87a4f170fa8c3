// libFuzzer harness of the zip reader: each input is written to a file and opened as the restore
// and the CSV import open archives (the central directory is read whole by the opening), and
// every entry that is not large is extracted, its size and CRC checked. Built by
// tools/fuzz/build.sh, never by the project's build.
#include "platform/zip/Zip.h"
#include "tools/fuzz/ScratchFile.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Entries that claim more than this are described but not extracted: a few bytes of deflated
// data can make megabytes, and writing those finds nothing that smaller entries do not.
constexpr quint64 kLargestExtracted = 4 * 1024 * 1024;

int Sink()
{
    static const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = WriteScratchFile("zip", data, size);

    Zip::ZipReader reader;
    if (!reader.Open(path))
        return 0;
    for (quint64 i = 0; i < reader.Count(); ++i) {
        const Zip::EntryInfo& entry = reader.Entry(i);
        if (entry.folder || entry.IsSymbolicLink() || entry.size > kLargestExtracted)
            continue;
        quint64 last = 0;
        const Zip::ExtractResult result
            = reader.ExtractTo(i, Sink(), [&](quint64 done) { last = done; });
        // What an extraction reports never goes past the entry's own size.
        if (result.error == Zip::ExtractError::None && last != entry.size)
            std::abort();
    }
    return 0;
}
