#pragma once
// Inside platform/profile: writing a file over in place, where no file can be made beside it.
//
// Where no file can be made beside a file, it is written over in place, and a kill at any moment
// must still leave the old or the new text. So the new text is first laid down behind all that
// the file holds, with a record in the file's last bytes that says where it lies:
//
//     [old text][zeros][new text][zeros][record]
//
// The record is written first, in one write that also makes the room, so the file never holds
// more than its text without a whole record of ours, and no other file is taken for one. Until
// the record is committed the file's text is the old text at its front; once it is, the
// text is the new one behind, whatever has become of the front. Only then is the front written
// over and the file cut to the new text. Readers take the text that the record names, and the
// next reader or writer that may write the file settles it.
//
// Whole-file locks of the open file description keep the steps apart: a writer in place holds one
// for writing, readers wait for it with one for reading, and only a process that finds no writer
// at work settles what a killed one left. Each waits a bounded time (FileIo.h): a reader then
// reads without the lock, which every step above allows, and a writer gives up, the file busy.
// Where the file system has no locks, all goes on without them.
#include <QByteArray>
#include <QByteArrayView>

#include <sys/stat.h>

namespace profile {

class LockDeadline;

// What the end of a file tells of a write in place that did not finish.
struct Tail
{
    enum Kind { None, Prepared, Committed } kind = None;
    qsizetype textAt = 0;
    qsizetype textLength = 0;
};

Tail FindTail(QByteArrayView data);
// The text that a file of these bytes holds, given its tail.
QByteArrayView TextOf(QByteArrayView data, const Tail& tail);

// Settles a file whose tail a reader found, when this process may write it and no writer is at
// work on it. Then data holds the file's text and st the file as it is now.
void SettleFile(const QByteArray& path, QByteArray& data, struct stat& st);

// Writes the file over in place: used only where no file can be made beside it (a folder
// without write permission), as Windows then writes there too. A lock that another holds is
// waited for until the call's deadline. st is the file as written.
bool OverwriteFile(
    const QByteArray& target, const QByteArray& bytes, struct stat& st, const LockDeadline& until);

} // namespace profile
