#pragma once

#include <QRgb>

// What a verdict that does not fit, and whatever stands for it, is coloured.
inline constexpr QRgb kNoFitRed = qRgb(255, 0, 0);
