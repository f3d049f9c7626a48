/*
 * Makes a parentless scroll area that stretches its page to fit and stays out of the Tab order.
 */
#include "page_scroll.h"

#include <QScrollArea>
#include <QString>

QScrollArea* PageScroll(const QString& name)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    return scroll;
}
