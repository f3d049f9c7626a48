#pragma once

// The desktop switches the C library to the user's locale at start-up; these
// let a test do the same, so that conversions which quietly follow the
// process's locale show up as wrong bytes.

#include <gtest/gtest.h>
#include <locale.h>

#include <cctype>

#include <string>
#include <string_view>

#ifdef _WIN32
// Windows names its locales otherwise ("Russian_Russia.1251"): of the names
// below it knows only "C".
inline constexpr bool kPosixLocaleNames = false;
#else
inline constexpr bool kPosixLocaleNames = true;
#endif

// "C" first, then locales that write a decimal comma. Each must be generated
// on the machine: a locale that is missing leaves the C library in "C", and
// the test would prove nothing.
inline const char* const kProcessLocales[] = {"C", "ru_RU.UTF-8", "de_DE.UTF-8"};

// Sets LC_ALL for one scope, fails the test when the locale is not installed,
// and puts the previous locale back at the end. A name that the platform does
// not use is left alone: the test is skipped (OTCALC_ASSERT_LOCALE).
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) :
        name_(name),
        previous_(setlocale(LC_ALL, nullptr)),
        available_(kPosixLocaleNames || name_ == "C")
    {
        if (!available_)
            return;
        installed_ = setlocale(LC_ALL, name) != nullptr;
        EXPECT_TRUE(installed_) << "the locale " << name << " is not installed on this machine";
    }
    ~ProcessLocale()
    {
        if (available_)
            setlocale(LC_ALL, previous_.c_str());
    }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

    std::string_view name() const { return name_; }
    bool available() const { return available_; }
    bool installed() const { return installed_; }

private:
    std::string_view name_;
    std::string previous_;
    bool available_ = false;
    bool installed_ = false;
};

// Skips the test where the platform has no locale of that name, and fails it
// where the locale should be there but is not.
#define OTCALC_ASSERT_LOCALE(locale)                                                                                   \
    do {                                                                                                               \
        if (!(locale).available())                                                                                     \
            GTEST_SKIP() << "no locale is named " << (locale).name() << " on this platform";                           \
        ASSERT_TRUE((locale).installed());                                                                             \
    } while (false)

// A readable test name for a locale parameter: "ru_RU_UTF_8".
inline std::string LocaleTestName(const char* locale)
{
    std::string name(locale);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
