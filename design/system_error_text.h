#pragma once

#include <QString>

// What a failed system call's error means, in Russian whatever the user's
// locale: a locale that is not installed would leave the C library's words in
// English.
QString SystemErrorText(int errnoValue);
