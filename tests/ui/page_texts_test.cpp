/*
 * Each test builds its own window and compares what its widgets hold with the core's constants.
 * Captions and units are found by geometry, not by object name: TopToBottom puts widgets in row
 * order, NearestLabel picks the label beside one, and the row's index then selects the core's
 * table entry. So moving a widget can fail a test even when no text changed. The title and menu
 * tests look their widgets up by name through WindowUnderTest::control instead.
 */
#include <QMenuBar>
#include <algorithm>
#include <array>
#include <limits>
#include <variant>

#include "calculation_page.h"
#include "entry_field.h"
#include "spoken_words.h"
#include "ui_test_support.h"
#include "utf8_text.h"
#include "working.h"

// Every text of page 1 and its window, walked off the widgets, against the
// core's table that the browser page takes its words from.
class PageTextsTest : public UiTestCase {
    Q_OBJECT

private slots:
    void entryRowsShowTheCoreCaptionsAndUnits();
    void resultRowsShowTheCoreCaptionsBesideWhatTheyShow();
    void titlesButtonAndNames();
    void menuCommands();
};

namespace {

enum class Side { Left, Right };

// The label of page 1 nearest to a widget on its line, on the side asked for.
QLabel* NearestLabel(const QWidget* page, const QWidget* widget, Side side)
{
    QLabel* nearest = nullptr;
    int distance = std::numeric_limits<int>::max();
    // Positions are relative to each widget's own parent, so the comparison holds only for labels
    // that share a parent with the widget.
    for (QLabel* label : page->findChildren<QLabel*>()) {
        const QRect r = label->geometry();
        // A label is on the widget's line when its vertical centre falls within the widget's
        // height, so the two need not have the same top or height.
        if (label == widget || r.center().y() < widget->y() || r.center().y() > widget->geometry().bottom())
            continue;
        // QRect::right() is the last pixel inside, so a label at x 10 that is 20 wide ends at 29
        // and has a gap of 1 to a widget at x 30. Touching neighbours therefore count, while zero
        // or less means an overlap or the wrong side.
        const int gap = side == Side::Left ? widget->x() - r.right() : r.left() - widget->geometry().right();
        if (gap > 0 && gap < distance) {
            nearest = label;
            distance = gap;
        }
    }
    // qFatal ends the whole run, which is why callers use the result without a null check.
    if (nearest == nullptr)
        qFatal("no label beside %s", qPrintable(widget->objectName()));
    return nearest;
}

// Widgets of a kind on page 1, top to bottom.
template <typename T> QList<T*> TopToBottom(const QWidget* page)
{
    QList<T*> widgets = page->findChildren<T*>();
    // findChildren gives no order by position, so the sort is needed before rows can be matched by
    // index. Widgets at the same height end up in no particular order.
    std::sort(widgets.begin(), widgets.end(), [](T* a, T* b) { return a->y() < b->y(); });
    return widgets;
}

// The tooltip that tells which result or verdict a value label shows.
std::string ToolTipOf(const ResultRowShows& shows, const TransformerDesign& design, char separator)
{
    // get_if gives null when the variant holds another alternative, so the last return serves
    // whatever is neither a result nor a winding.
    if (const auto* result = std::get_if<ShownResult>(&shows))
        return WithResultsListHint(ResultToolTip(*result, design, separator));
    if (const auto* winding = std::get_if<Winding>(&shows))
        return WithResultsListHint(VerdictToolTip(*winding, design, separator));
    return WithResultsListHint(JointVerdictToolTip(design, separator));
}

} // namespace

void PageTextsTest::entryRowsShowTheCoreCaptionsAndUnits()
{
    const WindowUnderTest t;
    const auto* page = t.control<QWidget>("TabSheet1");
    const QList<EntryField*> fields = TopToBottom<EntryField>(page);
    // A failed QCOMPARE leaves the test function, so the indexing below stays in range.
    QCOMPARE(fields.size(), qsizetype(kCalculationEntries.size()));
    for (std::size_t i = 0; i < kCalculationEntries.size(); ++i) {
        const CalculationEntry& entry = kCalculationEntries[i];
        const QWidget* field = fields[qsizetype(i)];
        // Blanks count: a caption may end in one.
        QCOMPARE(NearestLabel(page, field, Side::Left)->text(), FromUtf8(entry.caption));
        QCOMPARE(NearestLabel(page, field, Side::Right)->text(), FromUtf8(entry.unit));
    }
}

void PageTextsTest::resultRowsShowTheCoreCaptionsBesideWhatTheyShow()
{
    const WindowUnderTest t;
    // The expected tooltips are built from the window's design, so the calculation has to run
    // before they are compared.
    t.typeEntries(WorkedExample());
    t.calculate();
    const auto* page = t.control<QWidget>("TabSheet1");
    // Label 11 marks the caption column: only labels with exactly its left edge are taken as
    // captions, which keeps the values beside them out.
    const int column = t.label(11)->x();
    QList<QLabel*> captions;
    for (QLabel* label : TopToBottom<QLabel>(page))
        if (label->x() == column)
            captions.append(label);
    QCOMPARE(captions.size(), qsizetype(kCalculationResultRows.size()));

    for (std::size_t i = 0; i < kCalculationResultRows.size(); ++i) {
        const CalculationResultRow& row = kCalculationResultRows[i];
        const QLabel* caption = captions[qsizetype(i)];
        QCOMPARE(caption->text(), FromUtf8(row.caption));
        // The comma matches the decimal symbol that WindowUnderTest uses by default.
        QCOMPARE(NearestLabel(page, caption, Side::Right)->toolTip(),
                 FromUtf8(ToolTipOf(row.shows, t.window->Design(), ',')));
    }
}

void PageTextsTest::titlesButtonAndNames()
{
    const WindowUnderTest t;
    QCOMPARE(t.window->windowTitle(), FromUtf8(kWindowTitle));
    const auto* tabs = t.control<QTabWidget>("PageControl1");
    QCOMPARE(tabs->tabText(0), FromUtf8(kCalculationTabTitle));
    QCOMPARE(tabs->tabText(1), FromUtf8(kReportTabTitle));
    QCOMPARE(t.control<QPushButton>("Button1")->text(), FromUtf8(kCalculateButtonText));
    QCOMPARE(t.view()->accessibleName(), FromUtf8(kReportViewName));
    QCOMPARE(t.control<QWidget>("WindowSketch1")->accessibleName(), FromUtf8(kWindowSketchName));
}

void PageTextsTest::menuCommands()
{
    const WindowUnderTest t;
    const QList<QAction*> bar = t.control<QMenuBar>("MainMenu1")->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), FromUtf8(kFileMenuTitle));
    // This compares pointers: the second item of the bar must be the command's own action, not a
    // menu that contains it.
    QCOMPARE(bar[1], t.control<QAction>(kAboutCommand.key.data()));

    // The file menu's own commands keep the core's order among the others.
    QList<QAction*> own;
    for (QAction* action : t.control<QMenu>("N1")->actions())
        if (std::any_of(kFileMenuCommands.begin(), kFileMenuCommands.end(),
                        [&](const MenuCommandText& c) { return action->objectName() == FromUtf8(c.key); }))
            own.append(action);
    QCOMPARE(own.size(), qsizetype(kFileMenuCommands.size()));

    std::vector<MenuCommandText> all(kFileMenuCommands.begin(), kFileMenuCommands.end());
    all.insert(all.end(), {kSheetPdfCommand, kSheetPrintCommand, kAboutCommand});
    for (const MenuCommandText& command : all) {
        // Only a pointer is passed, without a length, so each key has to end in a zero byte.
        const auto* action = t.control<QAction>(command.key.data());
        QCOMPARE(action->text(), FromUtf8(command.label));
        // The portable form does not vary with platform or language, so it can be compared with a
        // fixed text.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), FromUtf8(command.shortcut));
        // QAction falls back to its own text when no tooltip is set, so a command without one
        // cannot be compared with an empty string.
        if (!command.toolTip.empty()) {
            QCOMPARE(action->toolTip(), FromUtf8(command.toolTip));
            QCOMPARE(action->statusTip(), FromUtf8(command.toolTip));
        }
    }
    for (std::size_t i = 0; i < kFileMenuCommands.size(); ++i)
        QCOMPARE(own[qsizetype(i)]->objectName(), FromUtf8(kFileMenuCommands[i].key));
}

OTCALC_UI_TEST_MAIN(PageTextsTest)
#include "page_texts_test.moc"
