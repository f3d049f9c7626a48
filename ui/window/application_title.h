#pragma once

#include <QString>

#include "calculation_page.h"
#include "utf8_text.h"

// The program's title: the caption of its notice and error boxes. It is not the
// window caption, which names the push-pull stage; both texts stay as they are.
inline QString ApplicationTitle()
{
    return FromUtf8(kApplicationTitle);
}
