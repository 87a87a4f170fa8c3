#include "platform/profile/InPlace.h"

#include "platform/profile/FileIo.h"
#include "platform/profile/Text.h"

#include <QScopeGuard>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace profile {
namespace {

constexpr qsizetype kRecordSize = 64;
// The record: magic, then little-endian: the old text's length, where the new text lies and its
// length (8 bytes each), the CRC-32 of the new text and of the record's bytes before it (4
// each), 8 bytes of zeros and the state (8 bytes: zero while the new text is being written).
constexpr char kRecordMagic[16]
    = { '\xFE', 'P', 'r', 'o', 'f', 'i', 'l', 'e', '-', 'T', 'a', 'i', 'l', '\x1A', '\n', '\xFF' };
constexpr qsizetype kStateAt = 56;
constexpr quint64 kCommitted = 0x445454494d4d4f43; // "COMMITTD"

quint32 Crc32(QByteArrayView bytes)
{
    return quint32(
        ::crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), size_t(bytes.size())));
}

qsizetype RecordPlace(qsizetype textEnd)
{
    return (textEnd + kRecordSize - 1) / kRecordSize * kRecordSize;
}

struct Record
{
    qsizetype oldLength = 0;
    qsizetype at = 0; // where the new text lies
    qsizetype length = 0; // of the new text
    quint32 sum = 0; // of the new text

    // The record as first written, not yet committed.
    QByteArray Bytes() const
    {
        QByteArray out(kRecordSize, '\0');
        char* p = out.data();
        std::memcpy(p, kRecordMagic, sizeof kRecordMagic);
        qToLittleEndian<quint64>(quint64(oldLength), p + 16);
        qToLittleEndian<quint64>(quint64(at), p + 24);
        qToLittleEndian<quint64>(quint64(length), p + 32);
        qToLittleEndian<quint32>(sum, p + 40);
        qToLittleEndian<quint32>(Crc32(QByteArrayView(p, 44)), p + 44);
        return out;
    }
};

} // namespace

Tail FindTail(QByteArrayView data)
{
    const qsizetype n = data.size();
    if (n < kRecordSize || n % kRecordSize != 0)
        return {};
    const char* slot = data.data() + n - kRecordSize;
    const qsizetype place = n - kRecordSize;
    // Only a whole record of ours says that a write in place was cut short: any other file that
    // ends so, zeros and all, is text to leave as it is.
    if (std::memcmp(slot, kRecordMagic, sizeof kRecordMagic) != 0)
        return {};
    Record r;
    r.oldLength = qsizetype(qFromLittleEndian<quint64>(slot + 16));
    r.at = qsizetype(qFromLittleEndian<quint64>(slot + 24));
    r.length = qsizetype(qFromLittleEndian<quint64>(slot + 32));
    r.sum = qFromLittleEndian<quint32>(slot + 40);
    if (qFromLittleEndian<quint32>(slot + 44) != Crc32(QByteArrayView(slot, 44)) || r.oldLength < 0
        || r.length < 0 || r.at != std::max(r.oldLength, r.length)
        || RecordPlace(r.at + r.length) != place)
        return {};
    if (qFromLittleEndian<quint64>(slot + kStateAt) != kCommitted)
        return { Tail::Prepared, 0, r.oldLength };
    // Committed only once the new text was whole; a text that does not match is nothing of ours.
    if (Crc32(data.sliced(r.at, r.length)) != r.sum)
        return {};
    return { Tail::Committed, r.at, r.length };
}

QByteArrayView TextOf(QByteArrayView data, const Tail& tail)
{
    return tail.kind == Tail::None ? data : data.sliced(tail.textAt, tail.textLength);
}

namespace {

// Finishes or undoes the write in place that left the tail, so the file holds its text alone;
// call with the file locked for writing. A kill meanwhile leaves a tail to settle next time.
bool Settle(int fd, QByteArrayView data, const Tail& tail)
{
    const QByteArrayView text = TextOf(data, tail);
    return (tail.kind != Tail::Committed || WriteAt(fd, text, 0))
        && ::ftruncate(fd, off_t(text.size())) == 0 && ::fsync(fd) == 0;
}

} // namespace

void SettleFile(const QByteArray& path, QByteArray& data, struct stat& st)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat now;
    QByteArray bytes;
    if (TryWriteLock(fd) && ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode)
        && ReadAll(fd, now.st_size, bytes)) {
        const Tail tail = FindTail(bytes);
        if ((tail.kind == Tail::None || Settle(fd, bytes, tail)) && ::fstat(fd, &now) == 0) {
            data = TextOf(bytes, tail).toByteArray();
            st = now;
        }
    }
    ::close(fd);
}

namespace {

// Settles what an earlier write in place left, so that the next starts from the file's text.
bool SettleLeftover(int fd, struct stat& st)
{
    if (st.st_size < kRecordSize || st.st_size % kRecordSize != 0)
        return true;
    QByteArray data;
    if (!ReadAll(fd, st.st_size, data))
        return false;
    const Tail tail = FindTail(data);
    return tail.kind == Tail::None || (Settle(fd, data, tail) && ::fstat(fd, &st) == 0);
}

} // namespace

// The room for the new text is taken first, so a full disk leaves the old file as it was.
bool OverwriteFile(
    const QByteArray& target, const QByteArray& bytes, struct stat& st, const LockDeadline& until)
{
    const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    // A file that another keeps locked is busy: not written, rather than waited for without end.
    if (!TakeLock(fd, F_WRLCK, until) || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !SettleLeftover(fd, st))
        return false;
    Record record;
    record.oldLength = qsizetype(st.st_size);
    record.length = bytes.size();
    record.at = std::max(record.oldLength, record.length);
    record.sum = Crc32(bytes);
    const qsizetype place = RecordPlace(record.at + record.length);
    quint64 committed = 0;
    qToLittleEndian<quint64>(kCommitted, &committed);
    // The record comes first, in one write that also makes the room, so a file of ours is never
    // seen longer without it; the room is then taken on the disk before the text goes there.
    const bool ok = WriteAt(fd, record.Bytes(), off_t(place))
        && ::posix_fallocate(fd, off_t(record.oldLength), off_t(place - record.oldLength)) == 0
        && WriteAt(fd, bytes, off_t(record.at)) && ::fdatasync(fd) == 0
        && WriteAt(fd, QByteArrayView(reinterpret_cast<const char*>(&committed), 8),
            off_t(place + kStateAt))
        && ::fdatasync(fd) == 0;
    if (!ok) {
        (void)::ftruncate(fd, off_t(record.oldLength)); // a failed step leaves a tail at worst
        return false;
    }
    // The new text stands from here on; what is left undone settles on the next read or write.
    (void)(WriteAt(fd, bytes, 0) && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0);
    return ::fstat(fd, &st) == 0;
}

} // namespace profile
