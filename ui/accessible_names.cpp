#include "accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

#include "spoken_words.h"

namespace {

// Captions never change while the program runs, so the label keeps the
// caption's text rather than a pointer that could outlive the caption.
constexpr char kCaptionProperty[] = "otcalcCaption";
// Set on a caption whose value label already says it.
constexpr char kSaidByValueProperty[] = "otcalcSaidByValue";

// A caption that its value label names is left out of what a screen reader
// reviews on the screen, or it would read the caption twice, once alone and
// once with the value.
class SaidByValueCaption final : public QAccessibleWidget {
public:
    explicit SaidByValueCaption(QLabel* caption) : QAccessibleWidget(caption, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

// Set on a page of the window, with its tab's text.
constexpr char kPageNameProperty[] = "otcalcPageName";

// A page is what a screen reader names when the focus moves into it from
// another page: a tab that holds the page's controls, as pages of tabs are
// elsewhere on the desktop.
class NamedPage final : public QAccessibleWidget {
public:
    explicit NamedPage(QWidget* page) : QAccessibleWidget(page, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->property(kPageNameProperty).toString();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QLabel") && object->property(kSaidByValueProperty).toBool())
        return new SaidByValueCaption(static_cast<QLabel*>(object));
    if (object->property(kPageNameProperty).isValid())
        return new NamedPage(static_cast<QWidget*>(object));
    return nullptr;
}

void InstallFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void NamePage(QWidget* page, const QString& name)
{
    InstallFactoryOnce();
    page->setProperty(kPageNameProperty, name);
}

void TieToCaption(QLabel* value, QLabel* caption)
{
    InstallFactoryOnce();
    caption->setProperty(kSaidByValueProperty, true);
    // An interface made for the caption before it was tied would go on
    // reading it; the next one asked for is made anew.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(caption);
    if (made != nullptr && dynamic_cast<SaidByValueCaption*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    value->setProperty(kCaptionProperty, caption->text());
    KeepAccessibleNameInStep(value);
}

void KeepAccessibleNameInStep(QLabel* label)
{
    const QVariant caption = label->property(kCaptionProperty);
    if (!caption.isValid())
        return;
    label->setAccessibleName(
        QString::fromStdString(RowWords({caption.toString().toStdString(), label->text().toStdString()})));
}
