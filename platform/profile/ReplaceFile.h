#pragma once
// Inside platform/profile: replacing a file by new bytes.
#include "platform/profile/FileIo.h"
#include "platform/profile/Stamp.h"

#include <QByteArray>

namespace profile {

// Replaces the file by the bytes as every file is replaced (platform/files/ReplaceFile.h), so it
// is always either whole and old or whole and new. Where no file can be made in the folder, a
// writable file is written over in place instead, waiting for another's lock until the call's
// deadline. stamp is the file as written.
bool ReplaceSettingsFile(const QByteArray& path, bool exists, const QByteArray& bytes, Stamp& stamp,
    const LockDeadline& until);

} // namespace profile
