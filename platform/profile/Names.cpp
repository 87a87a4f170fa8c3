/*
 * Both functions fold and compare names through FoldedName's trimming and folding.
 */
#include "platform/profile/Names.h"

namespace profile {

QString FoldName(QStringView name)
{
    return name.toString().toCaseFolded();
}

bool SameName(QStringView a, QStringView b)
{
    return FoldedName(b).Matches(a);
}

} // namespace profile
