#include "entry_mark.h"

#include <QLineEdit>

void MarkEntry(QLineEdit* entry, bool refused, const QString& toolTip)
{
    const QString frame = refused ? QStringLiteral("QLineEdit { border: 2px solid rgb(255, 0, 0); }") : QString();
    // A new style sheet costs the field a new polish; most calls change nothing.
    if (entry->styleSheet() != frame)
        entry->setStyleSheet(frame);
    if (entry->toolTip() != toolTip)
        entry->setToolTip(toolTip);
}
