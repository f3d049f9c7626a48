// The winding sheet from the menu: the PDF file as a reader finds it, under
// each decimal symbol; the file proposed; a write that fails; and the same page
// printed through the print dialog.

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>

#include "core_page.h"
#include "declared_page.h"
#include "ui_test_support.h"
#include "winding_page.h"
#include "winding_sheet.h"

namespace {

void TypeDesign(const WindowUnderTest& t, const QString& symbol, const QString& interfaces = QStringLiteral("1"))
{
    t.typeEntries(WorkedExample(symbol));
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(2);
    QStringList core = CoreExample(symbol);
    core[qsizetype(CoreEntry::Interfaces)] = interfaces;
    for (std::size_t i = 0; i < kCorePage.entries.size(); ++i)
        t.control<QLineEdit>(std::string(kCorePage.entries[i].key).c_str())->setText(core[qsizetype(i)]);
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(0);
    t.calculate();
}

// A poppler tool's output, or a failed test when the tool fails.
QString Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text row by row, as it stands on the paper, with every run of
// blanks made one.
QString PageText(const QString& pdf)
{
    QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// Whether the reader finds each line, caption then figure on one row, in
// this order.
bool HoldsInOrder(const QString& text, const QStringList& lines)
{
    qsizetype from = 0;
    for (const QString& line : lines) {
        const qsizetype at = text.indexOf(line, from);
        if (at < 0) {
            qWarning("not on the page, or out of order: %s", qPrintable(line));
            return false;
        }
        from = at + line.size();
    }
    return true;
}

// Each word on the page with where it stands, in points, and the paper's width.
struct PlacedWords {
    double paperWidth = 0;
    QList<std::pair<QString, QRectF>> words;
};

PlacedWords WordsOnThePage(const QString& pdf)
{
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    PlacedWords placed;
    const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\""));
    placed.paperWidth = page.match(html).captured(1).toDouble();
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        placed.words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return placed;
}

QString With(QString text, const QString& symbol)
{
    return text.replace(QRegularExpression(QStringLiteral("(\\d),(\\d)")),
                        QStringLiteral("\\1") + symbol + QStringLiteral("\\2"));
}

} // namespace

class WindingSheetTest : public UiTestCase {
    Q_OBJECT

private slots:
    void pdfHoldsTheLinesToWind_data();
    void pdfHoldsTheLinesToWind();
    void onlyAfterACompleteCalculation();
    void proposedBesideTheDesign();
    void failedWrites_data();
    void failedWrites();
    void printedThroughTheDialog();
    void marksAnEntryPageOneRefused();
    void aLongNameStaysOnThePaper();
    void tapsReadBack();
};

void WindingSheetTest::pdfHoldsTheLinesToWind_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("interfaces");
    QTest::addColumn<QStringList>("lines");    // the windings and the core, written with a comma
    QTest::addColumn<QStringList>("expected"); // what to expect, beside them

    const auto wound = [](const char* turns, const char* layers, const char* full, const char* last) {
        return QStringList{QStringLiteral("Витков намотать ") + QLatin1String(turns),
                           QStringLiteral("Провод купить 0,200 мм (R20), AWG 32 (0,202 мм)"),
                           QStringLiteral("Диаметр в изоляции 0,239 мм"),
                           QStringLiteral("Витков в слое 171"),
                           QStringLiteral("Слоёв ") + QLatin1String(layers),
                           QStringLiteral("Полных слоёв ") + QLatin1String(full) + QStringLiteral(" по 171 вит."),
                           QStringLiteral("Последний слой ") + QLatin1String(last) + QStringLiteral(" вит.")};
    };
    const QStringList secondary = {
        QStringLiteral("Витков намотать 98"),
        QStringLiteral("Провод купить 0,630 мм (R20), AWG 22 (0,644 мм)"),
        QStringLiteral("Диаметр в изоляции 0,704 мм"),
        QStringLiteral("Витков в слое 58"),
        QStringLiteral("Слоёв 2"),
        QStringLiteral("Полных слоёв 1 по 58 вит."),
        QStringLiteral("Последний слой 40 вит."),
    };
    const QString spacer = QStringLiteral("Прокладка (вырезать) 0,141 мм");

    const QStringList one = wound("2236", "14", "13", "13") + secondary + QStringList{spacer};
    // Each section of the primary starts a layer of its own.
    const QStringList two = wound("1118", "7", "6", "92") + QStringList{QStringLiteral("Секций 3")} + secondary
                            + wound("1118", "7", "6", "92") + QStringList{spacer};
    // Under both columns, every verdict of every page.
    const auto expect = [](const char* cold, const char* hot, const char* leakage, const char* capacitance,
                           const char* high, const char* together) {
        return QStringList{
            QStringLiteral("Сопр. 1 об-ки R1 при 20 °C ") + QString::fromUtf8(cold),
            QStringLiteral("Сопр. 1 об-ки R1 в работе ") + QString::fromUtf8(hot),
            QStringLiteral("Индуктивность 1 об-ки L1 15,6 Гн"),
            QStringLiteral("Нижняя частота −3 дБ fн 12,9 Гц"),
            // The caption of the leakage may wrap round its figure.
            QString::fromUtf8(leakage),
            QStringLiteral("Емкость 1 об-ки C1 ") + QString::fromUtf8(capacitance),
            QStringLiteral("Верхняя частота −3 дБ fв ") + QString::fromUtf8(high),
            QStringLiteral("Выводы"),
            QStringLiteral("«Расчет»: Для 1 об-ки Поместится"),
            QStringLiteral("«Магнитопровод»: Сердечник Не насыщается"),
            QStringLiteral("«Намотка»: Обе обмотки ") + QString::fromUtf8(together),
        };
    };
    // More interfaces: less leakage, a little more copper, a higher cutoff.
    const QStringList expectOne =
        expect("190 Ом", "228 Ом", "48,0 мГн", "171 пФ", "21,5 кГц", "Поместятся: 7,30 мм из 15 мм: 49 %");
    const QStringList expectTwo =
        expect("197 Ом", "235 Ом", "12,2 мГн", "177 пФ", "85,1 кГц", "Поместятся: 7,35 мм из 15 мм: 49 %");

    for (const QString& symbol : {QStringLiteral(","), QStringLiteral(".")}) {
        QTest::addRow("k = 1, decimal %s", qPrintable(symbol)) << symbol << QStringLiteral("1") << one << expectOne;
        QTest::addRow("k = 2, decimal %s", qPrintable(symbol)) << symbol << QStringLiteral("2") << two << expectTwo;
    }
}

// Saved from an entry field with the keyboard, as a builder does.
void WindingSheetTest::pdfHoldsTheLinesToWind()
{
    QFETCH(QString, symbol);
    QFETCH(QString, interfaces);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);

    WindowUnderTest t(symbol);
    TypeDesign(t, symbol, interfaces);
    const QString file = InWorkingDir(QStringLiteral("sheet.pdf"));
    t.dialogs.answer = file;
    t.edit(3)->setFocus();
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(t.edit(3), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(t.boxes.shown, QList<ShownBox>());
    QVERIFY(QFileInfo(file).isFile());
    qInfo("sheet of %lld bytes, asked for and written in %lld ms", QFileInfo(file).size(), elapsed);

    const QString info = Run(QStringLiteral("pdfinfo"), {file});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    const QString fonts = Run(QStringLiteral("pdffonts"), {file});
    QVERIFY2(!fonts.contains(QRegularExpression(QStringLiteral(" no +(yes|no) +(yes|no) +\\d"))), qPrintable(fonts));

    const QString text = PageText(file);
    // The two columns share rows: each is read in its own order.
    for (const QStringList* column : {&lines, &expected}) {
        QStringList written;
        for (const QString& line : *column)
            written.append(With(line, symbol));
        QVERIFY2(HoldsInOrder(text, written), qPrintable(text));
    }
    QVERIFY(text.contains(QStringLiteral("Лист намотки: Без имени")));
    QVERIFY(text.contains(QStringLiteral("Дата: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    QVERIFY(text.contains(QStringLiteral("Составлено программой otcalc ")));
    const QString other = symbol == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    QVERIFY2(!text.contains(QStringLiteral("0") + other + QStringLiteral("126")), qPrintable(text));
}

void WindingSheetTest::onlyAfterACompleteCalculation()
{
    WindowUnderTest t;
    auto* pdf = t.control<QAction>("SheetPdf");
    auto* print = t.control<QAction>("SheetPrint");
    const QString notice = QString::fromUtf8(kSheetNeedsCalculation.data());
    // Whether the command went on to ask for a file or a printer; when it
    // did not, it said why in a notice.
    const auto askedFor = [&](QAction* action) {
        t.boxes.shown.clear();
        const qsizetype before = t.dialogs.asked.size() + t.printer.dialogDocuments.size();
        action->trigger();
        const bool asked = t.dialogs.asked.size() + t.printer.dialogDocuments.size() > before;
        if (!asked && t.boxes.shown != QList<ShownBox>{{ShownBox::Notice, notice}})
            qWarning("no notice: %s", toString(t.boxes.shown.value(0)));
        return asked;
    };
    QVERIFY(!askedFor(pdf));
    QVERIFY(!askedFor(print));
    QCOMPARE(t.boxes.shown, QList<ShownBox>({{ShownBox::Notice, notice}}));

    // The menu takes the commands in when it is first opened, each after its
    // kin: the PDF after the designs, its printing after the report's.
    auto* menu = t.control<QMenu>("N1");
    QVERIFY(!menu->actions().contains(pdf));
    Q_EMIT menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.indexOf(pdf), items.indexOf(t.control<QAction>("SaveAs")) + 1);
    QCOMPARE(items.indexOf(print), items.indexOf(t.control<QAction>("Print")) + 1);
    QCOMPARE(pdf->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));

    TypeDesign(t, QStringLiteral(","));
    QVERIFY(askedFor(pdf));
    QVERIFY(askedFor(print));
    t.control<QAction>("New")->trigger();
    QVERIFY(!askedFor(pdf));
    // A calculation that stops on a fault makes no sheet either.
    TypeDesign(t, QStringLiteral(","));
    t.edit(1)->setText(QStringLiteral("0"));
    t.edit(2)->setText(QStringLiteral("0"));
    t.calculate();
    QVERIFY(!askedFor(pdf));
}

void WindingSheetTest::proposedBesideTheDesign()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    t.dialogs.answer.clear();
    t.control<QAction>("SheetPdf")->trigger();
    QCOMPARE(t.dialogs.asked.last().proposed, InWorkingDir(QStringLiteral("Лист намотки.pdf")));

    QVERIFY(QDir::current().mkdir(QStringLiteral("designs")));
    t.dialogs.answer = InWorkingDir(QStringLiteral("designs/Усилитель 6П14П.otcalc"));
    t.control<QAction>("SaveAs")->trigger();
    t.dialogs.answer = InWorkingDir(QStringLiteral("sheet.pdf"));
    t.control<QAction>("SheetPdf")->trigger();
    QCOMPARE(t.dialogs.asked.last().proposed, InWorkingDir(QStringLiteral("designs/Усилитель 6П14П.pdf")));
    QVERIFY(PageText(t.dialogs.answer).contains(QStringLiteral("Лист намотки: Усилитель 6П14П")));
    QCOMPARE(t.boxes.shown, QList<ShownBox>());
}

void WindingSheetTest::failedWrites_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder in the way") << "folder"
                                         << "на месте файла папка.";
    QTest::newRow("a full disk") << "full"
                                 << "не удалось записать файл";
}

// The box names the file, and an earlier file of that name stays whole.
void WindingSheetTest::failedWrites()
{
    QFETCH(QString, place);
    QFETCH(QString, reason);

    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    const QString target = InWorkingDir(QStringLiteral("sheet.pdf"));
    const QByteArray earlierBytes = "an earlier sheet, kept byte for byte";
    const QString earlier = place == QLatin1String("folder") ? target + QStringLiteral("/inside") : target;
    if (place == QLatin1String("folder"))
        QVERIFY(QDir::current().mkdir(QStringLiteral("sheet.pdf")));
    QVERIFY(Put(earlier, earlierBytes));
    const QStringList filesBefore = QDir::current().entryList(QDir::Files);

    t.dialogs.answer = target;
    if (place == QLatin1String("full"))
        TriggerOnAFullDisk(t.control<QAction>("SheetPdf"));
    else
        t.control<QAction>("SheetPdf")->trigger();

    const QStringList errors = t.texts(ShownBox::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(
        errors[0].startsWith(QStringLiteral("Не удалось сохранить лист намотки в файл «%1»: ").arg(target) + reason),
        qPrintable(errors[0]));
    QVERIFY(errors[0].endsWith(QLatin1Char('.')));
    QCOMPARE(Contents(earlier), earlierBytes);
    QCOMPARE(QDir::current().entryList(QDir::Files), filesBefore);
}

void WindingSheetTest::printedThroughTheDialog()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    auto* print = t.control<QAction>("SheetPrint");

    // Cancelled: nothing printed, nothing said.
    print->trigger();
    QCOMPARE(t.printer.dialogDocuments, QStringList{QStringLiteral("Лист намотки")});
    QCOMPARE(t.boxes.shown, QList<ShownBox>());

    t.printer.dialogFile = InWorkingDir(QStringLiteral("printed.pdf"));
    print->trigger();
    QCOMPARE(t.boxes.shown, QList<ShownBox>());
    QVERIFY(Run(QStringLiteral("pdfinfo"), {t.printer.dialogFile})
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QVERIFY(HoldsInOrder(PageText(t.printer.dialogFile),
                         {QStringLiteral("Лист намотки: Без имени"), QStringLiteral("Витков намотать 2236"),
                          QStringLiteral("Верхняя частота −3 дБ fв 21,5 кГц")}));
    // The report is not what this prints.
    QVERIFY(t.printer.jobs.isEmpty());

    // A printer that cannot be painted on.
    t.printer.dialogFile = InWorkingDir(QStringLiteral("no such folder/printed.pdf"));
    print->trigger();
    QCOMPARE(t.texts(ShownBox::Error),
             QStringList{QStringLiteral("Не удалось напечатать лист намотки: принтер недоступен.")});
}

// An entry page 1 refused keeps the number of the design before: the sheet
// says so, and it is the calculation's text that counts, not one typed since.
void WindingSheetTest::marksAnEntryPageOneRefused()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    t.edit(3)->setText(QStringLiteral("пять тысяч"));
    t.calculate();
    QCOMPARE(t.texts(ShownBox::Notice), QStringList{QStringLiteral("Не верно введены параметры Анодной нагрузки!")});
    t.edit(3)->setText(QStringLiteral("6000"));

    t.dialogs.answer = InWorkingDir(QStringLiteral("sheet.pdf"));
    t.control<QAction>("SheetPdf")->trigger();
    const QString text = PageText(t.dialogs.answer);
    QVERIFY2(text.contains(QStringLiteral("не принято: в расчете 5000 Ом")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("6000")), qPrintable(text));

    // Once calculated, the entry is the design's own.
    t.calculate();
    t.control<QAction>("SheetPdf")->trigger();
    const QString calculated = PageText(t.dialogs.answer);
    QVERIFY2(!calculated.contains(QStringLiteral("не принято")), qPrintable(calculated));
    QVERIFY2(calculated.contains(QStringLiteral("6000 Ом")), qPrintable(calculated));
}

// A design's name of 120 letters without a space is broken into lines within
// the paper's margins of 15 mm, every letter of it there.
void WindingSheetTest::aLongNameStaysOnThePaper()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    const QString name(120, QChar(u'Щ'));
    t.dialogs.answer = InWorkingDir(name + QStringLiteral(".otcalc"));
    t.control<QAction>("SaveAs")->trigger();
    t.dialogs.answer = InWorkingDir(QStringLiteral("sheet.pdf"));
    t.control<QAction>("SheetPdf")->trigger();
    QCOMPARE(t.boxes.shown, QList<ShownBox>());

    const PlacedWords placed = WordsOnThePage(t.dialogs.answer);
    QVERIFY(placed.paperWidth > 0);
    const double margin = 15 / 25.4 * 72;
    qsizetype letters = 0;
    for (const auto& [word, box] : placed.words) {
        QVERIFY2(box.left() >= margin - 1 && box.right() <= placed.paperWidth - margin + 1,
                 qPrintable(QStringLiteral("%1 from %2 to %3 pt").arg(word).arg(box.left()).arg(box.right())));
        letters += word.count(QChar(u'Щ'));
    }
    QCOMPARE(letters, name.size());
}

// A tapped secondary and an ultralinear primary, read back from the paper:
// each segment's turns and wire, and where each tap comes out.
void WindingSheetTest::tapsReadBack()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    ShowPage(t, kWindingPage);
    t.control<QLineEdit>("SecondaryTaps")->setText(QStringLiteral("4; 16"));
    t.control<QLineEdit>("ScreenTap")->setText(QStringLiteral("43"));
    const QString file = InWorkingDir(QStringLiteral("taps.pdf"));
    t.dialogs.answer = file;
    t.control<QAction>("SheetPdf")->trigger();
    QCOMPARE(t.boxes.shown, QList<ShownBox>());
    const QString text = PageText(file);
    const QStringList lines{QStringLiteral("Витков намотать 1275"),
                            QStringLiteral("Отвод экранной сетки"),
                            QStringLiteral("Витков намотать 961"),
                            QStringLiteral("Провод купить 0,224 мм"),
                            QStringLiteral("Витков намотать 70"),
                            QStringLiteral("Провод купить 0,800 мм"),
                            QStringLiteral("Отвод 4 Ом виток 70 от общего конца"),
                            QStringLiteral("Витков намотать 28"),
                            QStringLiteral("Отвод 8 Ом виток 98 от общего конца"),
                            QStringLiteral("Витков намотать 41"),
                            QStringLiteral("Провод купить 0,560 мм"),
                            QStringLiteral("Отвод 16 Ом виток 139 от общего конца"),
                            QStringLiteral("«Намотка»: Обе обмотки Поместятся: 9,67 мм из 15 мм: 64 %")};
    QVERIFY2(HoldsInOrder(text, lines), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("слой 8, виток 78")), qPrintable(text));
}

OTCALC_UI_TEST_MAIN(WindingSheetTest)
#include "winding_sheet_test.moc"
