#pragma once

// How a circuit value appears in a text field of the parameter dialog and
// how the field's text becomes the value again. Plain C++, no display.

#include <string>
#include <string_view>

namespace velmora {

// The dialog shows a value multiplied by shownPerValue and stores a number
// typed there multiplied by valuePerShown: both factors are the doubles
// nearest to powers of ten, and both scalings are multiplications.
struct DialogUnit {
    double shownPerValue;
    double valuePerShown;
};

inline constexpr DialogUnit kSameUnit{1.0, 1.0};
inline constexpr DialogUnit kMilli{1e3, 1e-3};  // henry as mH, second as ms
inline constexpr DialogUnit kMicro{1e6, 1e-6};  // farad as µF

// "%f" of the value in the dialog's unit.
std::string ShownText(double value, DialogUnit unit);

// Stores the number that text wholly is, scaled back, in *value and
// returns true; any other text leaves *value as it was and returns false.
bool TakeOverText(std::string_view text, DialogUnit unit, double* value);

}  // namespace velmora
