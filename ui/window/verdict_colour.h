#pragma once

#include <QRgb>

// What a verdict that does not fit, and whatever stands for it, is coloured.
inline constexpr QRgb kNoFitRed = qRgb(255, 0, 0);
// What a figure worked out only roughly is coloured.
inline constexpr QRgb kApproximateAmber = qRgb(255, 191, 0);
