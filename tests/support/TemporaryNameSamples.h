#pragma once
// The program's temporary names as the module that makes them makes them, for the tests of the
// places that must tell them from a user's files (the backup, the restore, the sweep at
// start-up): no test keeps the forms of its own. The forms themselves are pinned in the module's
// own test.
#include "platform/files/TemporaryNames.h"

#include <QString>
#include <QStringList>

inline constexpr TemporaryKind kEveryTemporaryKind[] = { TemporaryKind::Settings,
    TemporaryKind::Copy, TemporaryKind::Archive, TemporaryKind::Restore, TemporaryKind::Pdf };

// A new name of each kind.
inline QStringList MadeTemporaryNames()
{
    QStringList names;
    for (const TemporaryKind kind : kEveryTemporaryKind)
        names << NewTemporaryName(kind);
    return names;
}

// Names a user may give files that only look like the program's: a new one of each kind with
// text after it, with a line break after it, in upper case, and without its leading dot.
inline QStringList TemporaryLookalikes()
{
    QStringList names;
    for (const QString& name : MadeTemporaryNames())
        names << name + QLatin1String(".txt") << name + QLatin1Char('\n') << name.toUpper()
              << name.mid(1);
    return names;
}
