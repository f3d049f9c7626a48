#include <gtest/gtest.h>

#include <cerrno>

#include "failure.h"
#include "io_error.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterAboveThePoint)
{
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
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "File not found"},      {ENOTDIR, "Invalid filename"},   {ENAMETOOLONG, "Invalid filename"},
        {EINVAL, "Invalid filename"},    {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},  {EPERM, "File access denied"},   {EROFS, "File access denied"},
        {EISDIR, "I/O error 21"},        {ENOSPC, "I/O error 28"},        {EIO, "I/O error 5"},
    };
    for (const auto& [code, message] : cases)
        EXPECT_EQ(message, IoErrorMessage(code)) << code;
}

} // namespace
