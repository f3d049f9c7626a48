/*
 * Pins the wording of error messages: the full stop ErrorBoxText adds, the texts for errno codes
 * when opening or creating a file, and the English description under each available locale. The
 * tables are plain pairs of input and expected text.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "failure.h"
#include "io_error.h"
#include "platform.h"
#include "process_locale.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterAboveThePoint)
{
    // The last byte decides. '/' comes right after '.' in ASCII and gets a stop; ')', ',', '-' and
    // the space come before it and get none. The Cyrillic text ends in a UTF-8 byte above 127,
    // which must count as above the point even where char is signed.
    const std::pair<const char*, const char*> cases[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"I/O error 21", "I/O error 21."},
        {"Готово", "Готово."},
        {"Done.", "Done."},
        {"Done!", "Done!"},
        {"a,", "a,"},
        {"a-", "a-"},
        {"(a)", "(a)"},
        {"a ", "a "},
        {"a/", "a/."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(shown, ErrorBoxText(message)) << '"' << message << '"';
}

TEST(IoErrorMessage, NamesTheCommonCausesAndNumbersTheRest)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's C library numbers its errors its own way (ENOSPC is 51 there)";
#endif
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "File not found"},     {ENOTDIR, "Invalid filename"},   {ENAMETOOLONG, "Invalid filename"},
        {EINVAL, "Invalid filename"},   {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"},
        {EACCES, "File access denied"}, {EPERM, "File access denied"},   {EROFS, "File access denied"},
        {EISDIR, "File access denied"}, {ENOSPC, "I/O error 28"},        {EIO, "I/O error 5"},
        {EBADF, "I/O error 9"},
    };
    for (const auto& [code, message] : cases)
        EXPECT_EQ(message, IoErrorMessage(code)) << code;
}

TEST(CreateErrorMessage, AMissingFileCanOnlyBeAMissingFolder)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's C library numbers its errors its own way (ENOSPC is 51 there)";
#endif
    // IoErrorMessage calls the same ENOENT "File not found"; the other two codes keep its wording.
    EXPECT_EQ("Invalid filename", CreateErrorMessage(ENOENT));
    EXPECT_EQ("File access denied", CreateErrorMessage(EISDIR));
    EXPECT_EQ("I/O error 28", CreateErrorMessage(ENOSPC));
}

TEST(ErrorDescription, IsEnglishInEveryLocale)
{
    for (const char* name : kProcessLocales) {
        ProcessLocale locale(name);
        // A locale that is not available is passed over, but one that is available and fails to
        // install fails the test.
        if (!locale.available())
            continue;
        ASSERT_TRUE(locale.installed());
        EXPECT_EQ("No such file or directory", ErrorDescription(ENOENT)) << name;
        EXPECT_EQ("Permission denied", ErrorDescription(EACCES)) << name;
    }
}

} // namespace
