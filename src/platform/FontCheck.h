#pragma once

#include <QString>
#include <QStringList>

namespace tulvane {

// The family name of an entry of QFontDatabase::families(). When more than
// one foundry provides a family, Qt lists it once per foundry as
// "Family [Foundry]"; the foundry is set aside here. Other entries are
// returned as they are.
QString bareFamilyName(const QString &listed);

// Whether the installed families include wanted, compared exactly
// (case-sensitive, character by character) with each entry's bare family
// name, in the order listed.
bool familyInstalled(const QStringList &families, const QString &wanted);

} // namespace tulvane
