#include "window_placement.h"

#include <algorithm>

QRect FrameWithinScreen(const QRect& wanted, const QRect& available)
{
    // A screen that reports no free area gives nothing to fit into.
    if (available.isEmpty() || available.contains(wanted))
        return wanted;
    const QSize size = wanted.size().boundedTo(available.size());
    const int x = std::clamp(wanted.x(), available.x(), available.x() + available.width() - size.width());
    const int y = std::clamp(wanted.y(), available.y(), available.y() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}
