#include "FontCheck.h"

#include <algorithm>

namespace tulvane {

QString bareFamilyName(const QString &listed)
{
    if (!listed.endsWith(QLatin1Char(']')))
        return listed;
    const qsizetype open = listed.lastIndexOf(QLatin1String(" ["));
    if (open < 0 || listed.indexOf(QLatin1Char(']'), open) != listed.size() - 1)
        return listed;
    return listed.left(open);
}

bool familyInstalled(const QStringList &families, const QString &wanted)
{
    return std::any_of(families.begin(), families.end(),
                       [&wanted](const QString &family) { return bareFamilyName(family) == wanted; });
}

} // namespace tulvane
