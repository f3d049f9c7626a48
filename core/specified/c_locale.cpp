/*
 * Makes one "C" locale object on first call, shared by later calls.
 */
#include "c_locale.h"

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}
