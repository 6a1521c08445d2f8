// The name a chosen picture is written under, for each filter.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "save_name.h"

namespace {

// One row of the table: the name as typed, the index of the selected filter (-1 for none) and the
// name expected back. Wide strings carry the umlaut.
struct NameCase {
    const char* name;
    int filter;
    const wchar_t* typed;
    const wchar_t* written;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// The rule works on strings alone, so no window fixture is needed.
class NameRule : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRule, WrittenName)
{
    EXPECT_EQ(velmora::NameForFilter(GetParam().typed, GetParam().filter), GetParam().written);
}

constexpr int kBmp = velmora::kBmpFilterIndex;
// Stands for the filter that shows all files, under which a name is never changed.
constexpr int kAll = 1;

// Under the BMP filter a name counts as having an extension when some dot has characters on both
// sides. So "a.b." stays because of its inner dot, while ".profil" and "bild." get ".bmp"
// appended, the latter becoming "bild..bmp". An empty name stays empty, so it never turns into a
// bare ".bmp".
INSTANTIATE_TEST_SUITE_P(
    Table, NameRule,
    ::testing::Values(
        NameCase{"BmpPlainNameGetsBmp", kBmp, L"schwingung", L"schwingung.bmp"},
        NameCase{"AllPlainNameStays", kAll, L"schwingung", L"schwingung"},
        NameCase{"BmpKeepsBmp", kBmp, L"bild.bmp", L"bild.bmp"},
        NameCase{"BmpKeepsOtherExtension", kBmp, L"bild.txt", L"bild.txt"},
        NameCase{"AllKeepsOtherExtension", kAll, L"bild.txt", L"bild.txt"},
        NameCase{"BmpUpperCaseExtensionIsOne", kBmp, L"BILD.BMP", L"BILD.BMP"},
        NameCase{"BmpOnlyLastPartCountsNot", kBmp, L"messung.2024.bmp", L"messung.2024.bmp"},
        NameCase{"BmpShortestExtension", kBmp, L"a.b", L"a.b"},
        NameCase{"BmpLeadingDotIsNoExtension", kBmp, L".profil", L".profil.bmp"},
        NameCase{"AllLeadingDotStays", kAll, L".profil", L".profil"},
        NameCase{"BmpTrailingDotIsNoExtension", kBmp, L"bild.", L"bild..bmp"},
        NameCase{"BmpDotsOnly", kBmp, L"..", L"...bmp"},
        NameCase{"BmpInnerDotBeforeTrailingDot", kBmp, L"a.b.", L"a.b."},
        NameCase{"BmpSingleCharacter", kBmp, L"x", L"x.bmp"},
        NameCase{"BmpSpacesAndUmlauts", kBmp, L"Schwingung gedämpft", L"Schwingung gedämpft.bmp"},
        NameCase{"BmpEmptyNameStaysEmpty", kBmp, L"", L""},
        NameCase{"NoFilterSelectedAddsNothing", -1, L"schwingung", L"schwingung"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

}  // namespace
