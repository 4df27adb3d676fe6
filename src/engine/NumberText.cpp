#include "NumberText.h"

#include <cmath>

namespace tulvane {

namespace {

// Beyond this a double no longer holds every whole number exactly, and the
// panels switch to the exponent form.
constexpr double LargestPlainWhole = 1e15;

bool isWhole(double value)
{
    return std::trunc(value) == value && std::fabs(value) < LargestPlainWhole;
}

// Digits of a non-negative value, without sign or leading space.
QString unsignedDigits(double magnitude)
{
    if (isWhole(magnitude))
        return QString::number(static_cast<qint64>(magnitude));
    QString text = QString::number(magnitude, 'g', 15).toUpper();
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

} // namespace

QString plainNumber(double value)
{
    if (isWhole(value))
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString printedNumber(double value)
{
    if (value < 0)
        return QLatin1Char('-') + unsignedDigits(-value);
    return QLatin1Char(' ') + unsignedDigits(std::fabs(value));  // fabs turns -0 into 0
}

} // namespace tulvane
