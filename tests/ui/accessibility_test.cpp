#include <QAccessible>

#include "ui_test_support.h"

namespace {

// What a screen reader is told a control is called.
QString AnnouncedName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

QStringList ResultNames(const WindowUnderTest& t)
{
    QStringList names;
    for (const ResultColumnRow& row : kResultColumn)
        names.append(AnnouncedName(t.label(row.value)));
    return names;
}

// Each row's caption, then what its value label shows, when it shows anything.
QStringList CaptionedTexts(const QStringList& shown)
{
    QStringList names;
    for (std::size_t i = 0; i < std::size(kResultColumn); ++i) {
        const QString caption = QString::fromUtf8(kResultColumn[i].caption);
        const QString& text = shown[qsizetype(i)];
        names.append(text.isEmpty() ? caption : caption + QStringLiteral(": ") + text);
    }
    return names;
}

} // namespace

class AccessibilityTest : public UiTestCase {
    Q_OBJECT

private slots:
    void entriesAreNamedByTheirCaptions();
    void reportViewSaysWhatItHolds();
    void resultNamesFollowTheirTexts();
};

void AccessibilityTest::entriesAreNamedByTheirCaptions()
{
    WindowUnderTest t;
    const QStringList captions{
        QStringLiteral("Выходная мощность"),       QStringLiteral("Соп-ие нагрузки"),
        QStringLiteral("Соп-ие анодной нагрузки"), QStringLiteral("Площадь сердечника"),
        QStringLiteral("Низшая рабочая частота"),  QStringLiteral("Ток анодный"),
        QStringLiteral("Длина каркаса "),          QStringLiteral("Тол-на мат-ла кар-са"),
        QStringLiteral("Толщ. из-ля меж. слоями"), QStringLiteral("Высота окна"),
    };
    for (int row = 1; row <= 10; ++row) {
        QCOMPARE(AnnouncedName(t.edit(row)), captions[row - 1]);
        // The tie adds no mnemonic: the caption still reads as it did.
        QCOMPARE(t.label(row)->text(), captions[row - 1]);
    }
    // The name does not hide what was typed.
    t.edit(1)->setText(QStringLiteral("5"));
    QCOMPARE(QAccessible::queryAccessibleInterface(t.edit(1))->text(QAccessible::Value), QStringLiteral("5"));
}

void AccessibilityTest::reportViewSaysWhatItHolds()
{
    WindowUnderTest t;
    QCOMPARE(AnnouncedName(t.view()), QStringLiteral("Отчет о расчете трансформатора"));
}

void AccessibilityTest::resultNamesFollowTheirTexts()
{
    WindowUnderTest t;
    const QStringList nothingShown(qsizetype(std::size(kResultColumn)));
    QCOMPARE(ResultNames(t), CaptionedTexts(nothingShown));

    t.typeEntries(WorkedExample());
    t.calculate();
    QStringList shown;
    for (const ResultColumnRow& row : kResultColumn)
        shown.append(t.label(row.value)->text());
    QCOMPARE(shown.first(), QStringLiteral("0,044"));
    QCOMPARE(shown.last(), QStringLiteral("Поместится"));
    QCOMPARE(ResultNames(t), CaptionedTexts(shown));

    // A bobbin of 7 mm stops the run part-way, after one more label has
    // changed: each name still matches what its label shows.
    t.edit(7)->setText(QStringLiteral("7"));
    t.calculate();
    QCOMPARE(t.texts(ShownBox::Error).size(), 1);
    shown[7] = QStringLiteral("0");
    QCOMPARE(ResultNames(t), CaptionedTexts(shown));

    t.control<QAction>("New")->trigger();
    QCOMPARE(ResultNames(t), CaptionedTexts(nothingShown));
    // The captions and units keep their own texts as names.
    QCOMPARE(AnnouncedName(t.label(11)), QStringLiteral("Коэфф. тран."));
    QCOMPARE(AnnouncedName(t.label(39)), QStringLiteral("Вт"));
}

OTCALC_UI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
