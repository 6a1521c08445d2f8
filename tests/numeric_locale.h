#pragma once

// Switches the process's numeric locale for as long as it lives.

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

class NumericLocale {
public:
    explicit NumericLocale(const char* name) : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        m_active = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    bool Active() const { return m_active; }

    // What the C library's own printf writes for 1.5 now: "1,50" under a
    // German numeric locale, which proves the switch took effect.
    static std::string PrintfOfOneAndAHalf()
    {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 1.5);
        return text;
    }

private:
    std::string m_previous;
    bool m_active;
};

// The German locale that the set-up scripts generate.
constexpr const char* kGermanLocale = "de_DE.UTF-8";

// Fails the calling test unless the locale is in effect: the C library's
// printf then writes the decimal separator of that locale. Call it through
// ASSERT_NO_FATAL_FAILURE to stop the test there.
inline void AssertLocaleInEffect(const NumericLocale& locale, const char* name)
{
    ASSERT_TRUE(locale.Active()) << name << " is not installed (scripts/install-deps.sh generates it)";
    ASSERT_EQ(NumericLocale::PrintfOfOneAndAHalf(), std::strcmp(name, "C") == 0 ? "1.50" : "1,50");
}

// Runs each test once per locale given as the parameter; the German one
// makes the C library's own printf and strtod use a decimal comma.
class UnderLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        m_locale = std::make_unique<NumericLocale>(GetParam());
        ASSERT_NO_FATAL_FAILURE(AssertLocaleInEffect(*m_locale, GetParam()));
    }
    void TearDown() override { m_locale.reset(); }

private:
    std::unique_ptr<NumericLocale> m_locale;
};

inline std::string LocaleCaseName(const ::testing::TestParamInfo<const char*>& info)
{
    return std::strcmp(info.param, "C") == 0 ? std::string("C") : std::string("German");
}
