/*
 * Scales values between storage and dialog units around the locale-free number routines.
 */
#include "parameter_transfer.h"

#include "number_text.h"

namespace velmora {

std::string ShownText(double value, DialogUnit unit)
{
    // Digits past the sixth decimal are lost: 1.234e-10 under kMicro shows as 0.000123.
    return FormatFixed(value * unit.shownPerValue, 6);
}

bool TakeOverText(std::string_view text, DialogUnit unit, double* value)
{
    double number;
    if (!ReadWholeNumber(text, &number))
        return false;
    *value = number * unit.valuePerShown;
    return true;
}

}  // namespace velmora
