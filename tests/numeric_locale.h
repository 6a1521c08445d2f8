#pragma once

// Switches the process's numeric locale for as long as it lives.

#include <clocale>
#include <cstdio>
#include <string>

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
