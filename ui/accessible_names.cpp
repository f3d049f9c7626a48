#include "accessible_names.h"

#include <QLabel>
#include <QVariant>

namespace {

// Captions never change while the program runs, so the label keeps the
// caption's text rather than a pointer that could outlive the caption.
constexpr char kCaptionProperty[] = "otcalcCaption";

} // namespace

void TieToCaption(QLabel* value, const QLabel* caption)
{
    value->setProperty(kCaptionProperty, caption->text());
    KeepAccessibleNameInStep(value);
}

void KeepAccessibleNameInStep(QLabel* label)
{
    const QVariant caption = label->property(kCaptionProperty);
    if (!caption.isValid())
        return;
    const QString text = label->text();
    label->setAccessibleName(text.isEmpty() ? caption.toString() : caption.toString() + QStringLiteral(": ") + text);
}
