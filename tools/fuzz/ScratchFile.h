// The fuzz harnesses hand each input to the code under test as a file, since the program only
// ever opens pictures and archives by name.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

// Writes the input to this process's scratch file, on a memory file system unless FUZZ_SCRATCH
// names another folder, and gives its name. kind tells the harnesses' files apart.
inline QString WriteScratchFile(const char* kind, const std::uint8_t* data, std::size_t size)
{
    static const QByteArray name = [kind] {
        const char* folder = std::getenv("FUZZ_SCRATCH");
        return QByteArray(folder ? folder : "/dev/shm") + "/qelovan-" + kind + "-fuzz-"
            + QByteArray::number(::getpid());
    }();
    FILE* file = std::fopen(name.constData(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    return QString::fromLocal8Bit(name);
}
