#include "close_question.h"

#include <QEvent>
#include <QWidget>

#include "design_files.h"

CloseQuestion::CloseQuestion(QWidget* window, DesignFiles& files) : window_(window), files_(files)
{
    window_->installEventFilter(this);
}

bool CloseQuestion::eventFilter(QObject* watched, QEvent* event)
{
    // A close event comes accepted; only a refusal is settled here, and the
    // window goes on closing otherwise.
    if (watched == window_ && event->type() == QEvent::Close && !files_.MaySetAside()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
