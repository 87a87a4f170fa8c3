#include "platform/profile/ReplaceFile.h"

#include "platform/profile/InPlace.h"

#include "platform/files/ReplaceFile.h"

namespace profile {

bool ReplaceSettingsFile(const QByteArray& path, bool exists, const QByteArray& bytes, Stamp& stamp,
    const LockDeadline& until)
{
    struct stat st;
    switch (::ReplaceFile(path, bytes, TemporaryKind::Settings, &st)) {
    case Replaced::Done:
        stamp = Stamp::Of(st);
        return true;
    case Replaced::NoRoom: {
        // A file in a folder that takes no new file is written over in place.
        if (exists && OverwriteFile(RealFile(path), bytes, st, until)) {
            stamp = Stamp::Of(st);
            return true;
        }
        return false;
    }
    case Replaced::Refused:
    case Replaced::Failed:
        break;
    }
    return false;
}

} // namespace profile
