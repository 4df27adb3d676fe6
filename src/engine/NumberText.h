#pragma once

#include <QString>

namespace tulvane {

// A number as the panels print it: one leading space for zero and positive
// values, a minus sign for negative ones. Whole values print without a decimal
// point (" 7", " 0", "-5"); other values print with up to 15 significant
// digits and no zero before the point (" .5", "-.25"), large and tiny ones
// with an upper-case exponent (" 1E+15").
QString printedNumber(double value);

// A number as plain text, as it is written into a text box: "7", "-5",
// "0.5", with no leading space.
QString plainNumber(double value);

} // namespace tulvane
