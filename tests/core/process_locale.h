#pragma once

// The desktop switches the C library to the user's locale at start-up; these
// let a test do the same, so that conversions which quietly follow the
// process's locale show up as wrong bytes.

#include <gtest/gtest.h>
#include <locale.h>

#include <cctype>

#include <string>

// "C" first, then locales that write a decimal comma. Each must be generated
// on the machine: a locale that is missing leaves the C library in "C", and
// the test would prove nothing.
inline const char* const kProcessLocales[] = {"C", "ru_RU.UTF-8", "de_DE.UTF-8"};

// Sets LC_ALL for one scope, fails the test when the locale is not installed,
// and puts the previous locale back at the end.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : previous_(setlocale(LC_ALL, nullptr))
    {
        installed_ = setlocale(LC_ALL, name) != nullptr;
        EXPECT_TRUE(installed_) << "the locale " << name << " is not installed on this machine";
    }
    ~ProcessLocale() { setlocale(LC_ALL, previous_.c_str()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

    bool installed() const { return installed_; }

private:
    std::string previous_;
    bool installed_ = false;
};

// A readable test name for a locale parameter: "ru_RU_UTF_8".
inline std::string LocaleTestName(const char* locale)
{
    std::string name(locale);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
