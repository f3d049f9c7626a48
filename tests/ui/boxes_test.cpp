/*
 * Opens real modal message boxes over an active window and checks how each looks and what its
 * closing key does. A box holds up its caller, so a timer set beforehand fires while the box is
 * open, copies what it sees and presses the key; most checks run after the call has returned. Each
 * data row gives the kind of box, the looks expected of it and the key.
 */
#include <QGuiApplication>
#include <QScreen>

#include "ui_test_support.h"

namespace {

// A copy of what the box showed while it was open, so that the checks do not need the box itself
// afterwards.
struct SeenBox {
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint centreOffset;
};

} // namespace

class BoxesTest : public UiTestCase {
    Q_OBJECT

private slots:
    void realBoxes_data();
    void realBoxes();
};

void BoxesTest::realBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("closingKey");
    QTest::addColumn<QStringList>("buttons");
    // For the question, what the key answers.
    QTest::addColumn<int>("answer");

    const QString title = QStringLiteral("Расчет выходного трансформатора для однотакного каскада класса А");
    const QStringList ok{QStringLiteral("OK")};
    // In sorted order, not the order on the screen: the test sorts the captions it saw before
    // comparing, so a new caption must go in its sorted place.
    const QStringList saveOrNot{QStringLiteral("Не сохранять"), QStringLiteral("Отмена"), QStringLiteral("Сохранить")};
    // The -1 fills the answer column for a box that asks nothing; the test compares an answer only
    // for the question.
    QTest::newRow("notice, closed with Enter")
        << "notice" << title << int(QMessageBox::NoIcon) << int(Qt::Key_Return) << ok << -1;
    QTest::newRow("information, closed with Esc") << "information" << QStringLiteral("Information")
                                                  << int(QMessageBox::Information) << int(Qt::Key_Escape) << ok << -1;
    QTest::newRow("error, closed with Enter")
        << "error" << title << int(QMessageBox::Critical) << int(Qt::Key_Return) << ok << -1;
    QTest::newRow("question, Enter saves") << "question" << title << int(QMessageBox::Warning) << int(Qt::Key_Return)
                                           << saveOrNot << int(SaveAnswer::Save);
    QTest::newRow("question, Esc cancels") << "question" << title << int(QMessageBox::Warning) << int(Qt::Key_Escape)
                                           << saveOrNot << int(SaveAnswer::Cancel);
}

void BoxesTest::realBoxes()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QFETCH(int, closingKey);
    QFETCH(QStringList, buttons);
    QFETCH(int, answer);
    allowModalBoxes();
    // The window is active and away from the middle: the box must still centre
    // on the screen, not on the window.
    WindowUnderTest t;
    QVERIFY(t.window->frameGeometry().center() != QGuiApplication::primaryScreen()->availableGeometry().center());

    const QString text = QStringLiteral("Не верно введены параметры Анодного тока!");
    // Stays empty until a box is really seen, so a call that returns without showing one fails the
    // test.
    std::optional<SeenBox> seen;
    std::function<void()> lookForBox;
    // Tries again every 10 ms until a box is up and visible. It captures by reference, itself
    // included, so these variables must outlive the wait.
    lookForBox = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            QTimer::singleShot(10, lookForBox);
            return;
        }
        SeenBox s;
        s.caption = box->windowTitle();
        s.icon = box->icon();
        s.text = box->text();
        for (QAbstractButton* button : box->buttons())
            s.buttons.append(button->text());
        s.modality = box->windowModality();
        s.centreOffset = box->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        // Kept before the key press, which closes the box and lets the waiting call go on.
        seen = s;
        QTest::keyClick(box, Qt::Key(closingKey));
    };
    // Must be set before the box is opened: the call below returns only after the box is closed.
    QTimer::singleShot(0, lookForBox);

    ModalMessageBoxes boxes;
    if (kind == QLatin1String("notice"))
        boxes.ShowNotice(text);
    else if (kind == QLatin1String("information"))
        boxes.ShowInformation(text);
    else if (kind == QLatin1String("error"))
        boxes.ShowError(text);
    else
        QCOMPARE(int(boxes.AskToSave(text)), answer);

    QVERIFY(seen.has_value());
    QCOMPARE(seen->caption, caption);
    QCOMPARE(int(seen->icon), icon);
    QCOMPARE(seen->text, text);
    // In the order of the desktop's button layout.
    seen->buttons.sort();
    QCOMPARE(seen->buttons, buttons);
    QCOMPARE(seen->modality, Qt::ApplicationModal);
    // One pixel of slack, because a centre is rounded to whole pixels: a width of 100 from 0 has
    // its centre at 49.
    QVERIFY2(qAbs(seen->centreOffset.x()) <= 1 && qAbs(seen->centreOffset.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(seen->centreOffset.x()).arg(seen->centreOffset.y())));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

OTCALC_UI_TEST_MAIN(BoxesTest)
#include "boxes_test.moc"
