/*
 * Makes a widget whose showing is itself the message. Say puts in the text between a hide and a
 * show, and the accessible interface, which Qt gets from the factory here, gives that text as the
 * widget's name in the notification role.
 */
#include "spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class SpokenNoticeAccessible final : public QAccessibleWidget {
public:
    explicit SpokenNoticeAccessible(SpokenNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const SpokenNotice*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* SpokenNoticeAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("SpokenNotice") && object != nullptr && object->isWidgetType())
        return new SpokenNoticeAccessible(static_cast<SpokenNotice*>(object));
    return nullptr;
}

} // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent)
{
    // A local static is set up once, so later notices do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&SpokenNoticeAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
}

void SpokenNotice::Say(const QString& text)
{
    // A screen reader speaks a notification as it comes into sight; one still
    // in sight from the last time is first taken away.
    hide();
    // Set before show(), so a name asked for at that moment is already the new text.
    text_ = text;
    show();
}

void SpokenNotice::paintEvent(QPaintEvent* /*event*/)
{
}
