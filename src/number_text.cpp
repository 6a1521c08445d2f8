#include "number_text.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace velmora {

std::string FormatFixed(double value, int decimals)
{
    // std::to_chars reads no locale and, with a precision, writes the same
    // digits as printf: 309 integer digits at most, a sign and a point.
    std::string text(320 + static_cast<std::size_t>(decimals < 0 ? 0 : decimals), '\0');
    const std::to_chars_result r =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(r.ptr - text.data()));
    return text;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the C locale has it.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The pieces of a text that has the number form.
struct NumberForm {
    std::string_view number;  // from the sign (a minus only) to the end
    // Decimal exponent of the first non-zero digit, held within a range
    // that still tells a too large number from a too small one.
    std::int64_t order;
};

bool ReadForm(std::string_view text, NumberForm* form)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsSpace(text[i]))
        ++i;
    // One sign at most; std::from_chars takes a minus but no plus, so the
    // number handed to it starts behind a plus.
    const bool plus = i < n && text[i] == '+';
    if (plus)
        ++i;
    const std::size_t start = i;
    if (!plus && i < n && text[i] == '-')
        ++i;

    constexpr std::int64_t kBound = std::int64_t{1} << 40;
    std::int64_t firstNonZero = -1;  // digit position, counted from the first
    std::int64_t position = 0;
    bool point = false;
    std::int64_t pointPosition = 0;
    for (; i < n; ++i) {
        if (IsDigit(text[i])) {
            if (firstNonZero < 0 && text[i] != '0')
                firstNonZero = position;
            if (position < kBound)
                ++position;
        } else if (text[i] == '.' && !point) {
            point = true;
            pointPosition = position;
        } else {
            break;
        }
    }
    if (position == 0)  // no digit: "", ".", "-", "e5"
        return false;
    const std::int64_t digitsBeforePoint = point ? pointPosition : position;

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        if (i == n || !IsDigit(text[i]))
            return false;
        for (; i < n && IsDigit(text[i]); ++i)
            if (exponent < kBound)
                exponent = exponent * 10 + (text[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    if (i != n)  // anything after the number
        return false;

    form->number = text.substr(start);
    form->order = firstNonZero < 0 ? 0 : digitsBeforePoint - 1 - firstNonZero + exponent;
    return true;
}

}  // namespace

bool ReadWholeNumber(std::string_view text, double* value)
{
    NumberForm form;
    if (!ReadForm(text, &form))
        return false;
    // The form is checked, so std::from_chars (which reads no locale) reads
    // all of it; it rounds to nearest as strtod does.
    double read = 0.0;
    const std::from_chars_result r =
        std::from_chars(form.number.data(), form.number.data() + form.number.size(), read,
                        std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range both above the largest double and below half the
        // smallest subnormal one; only the second has a value: zero.
        if (form.order >= 0)
            return false;
        read = form.number.front() == '-' ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != form.number.data() + form.number.size()) {
        return false;
    }
    *value = read;
    return true;
}

}  // namespace velmora
