#include "accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

#include "spoken_words.h"
#include "utf8_text.h"

namespace {

// Captions never change while the program runs, so the label keeps the
// caption's text rather than a pointer that could outlive the caption.
constexpr char kCaptionProperty[] = "otcalcCaption";
// What a screen reader is told of a control in place of what Qt would tell:
// its role and name, and whether a review of the screen leaves it out.
constexpr char kToldRoleProperty[] = "otcalcToldRole";
constexpr char kToldNameProperty[] = "otcalcToldName";
constexpr char kToldUnseenProperty[] = "otcalcToldUnseen";

class ToldInterface final : public QAccessibleWidget {
public:
    explicit ToldInterface(QWidget* widget) :
        QAccessibleWidget(widget, static_cast<QAccessible::Role>(widget->property(kToldRoleProperty).toInt()))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->property(kToldNameProperty).toString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->property(kToldUnseenProperty).toBool())
            s.invisible = true;
        return s;
    }
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object)
{
    if (object == nullptr || !object->isWidgetType() || !object->property(kToldRoleProperty).isValid())
        return nullptr;
    return new ToldInterface(static_cast<QWidget*>(object));
}

void Tell(QWidget* widget, QAccessible::Role role, const QString& name, bool unseen)
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kToldRoleProperty, static_cast<int>(role));
    widget->setProperty(kToldNameProperty, name);
    widget->setProperty(kToldUnseenProperty, unseen);
    // An interface that Qt made before would go on telling its own; the next
    // one asked for is made anew.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made != nullptr && dynamic_cast<ToldInterface*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void NamePage(QWidget* page, const QString& name)
{
    // A page is what a screen reader names when the focus moves into it from
    // another page: a tab that holds the page's controls, as pages of tabs
    // are elsewhere on the desktop.
    Tell(page, QAccessible::PageTab, name, false);
}

void TieToCaption(QLabel* value, QLabel* caption)
{
    // The caption is left out of a review of the screen, which would read it
    // twice, once alone and once in the value's name.
    Tell(caption, QAccessible::StaticText, caption->text(), true);
    value->setProperty(kCaptionProperty, caption->text());
    KeepAccessibleNameInStep(value);
}

void KeepAccessibleNameInStep(QLabel* label)
{
    const QVariant caption = label->property(kCaptionProperty);
    if (!caption.isValid())
        return;
    label->setAccessibleName(FromUtf8(RowWords({caption.toString().toStdString(), label->text().toStdString()})));
}
