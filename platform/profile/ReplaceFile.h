#pragma once
// Inside platform/profile: replacing a file by new bytes.
#include "platform/profile/FileIo.h"
#include "platform/profile/Stamp.h"

#include <QByteArray>

namespace profile {

// Replaces the file by the bytes through a temporary file beside it, so the file is always
// either whole and old or whole and new. A symbolic link keeps pointing at the file it named.
// Where no file can be made in the folder, a writable file is written over in place instead,
// waiting for another's lock until the call's deadline. stamp is the file as written.
bool ReplaceFile(const QByteArray& path, bool exists, const QByteArray& bytes, Stamp& stamp,
    const LockDeadline& until);

} // namespace profile
