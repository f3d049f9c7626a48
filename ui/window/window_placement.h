#pragma once

#include <QRect>

// Where the window's outer frame goes on a screen whose free area is
// `available`: exactly where it was asked to be when it fits there whole;
// otherwise moved only as far as it must be to lie within that area, and made
// smaller only when it is larger than the area. A window that runs off the
// screen has parts the user cannot reach.
QRect FrameWithinScreen(const QRect& wanted, const QRect& available);
