#pragma once

#include <QString>

// The program's title: the caption of its notice and error boxes. It is not the
// window caption, which names the push-pull stage; both texts stay as they are.
inline QString ApplicationTitle()
{
    return QStringLiteral("Расчет выходного трансформатора для однотакного каскада класса А");
}
