#pragma once

#include <locale.h>

// The "C" locale as an object, for the conversions that must read and write the
// same bytes whatever locale the user's desktop has switched the process to.
locale_t CLocale();
