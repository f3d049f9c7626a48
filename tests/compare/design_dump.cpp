// Writes everything the program shows for a run of random designs, each in
// both decimal symbols, one item to a line: page 1's entries as read and the
// doubles stored, its results, verdicts and their tooltips, the sketch, every
// declared page's texts and figures, the winding sheet, and the report's
// bytes. Built for each platform; the WebAssembly build's lines must equal
// the native build's, so that a browser gives a builder the same figures.
//
//   otcalc_design_dump [--first N] [--count N] [--out FILE]
//   otcalc_design_dump [--first N] [--count N] --compare FILE
// The second form compares the lines of FILE with its own and says how many
// agreed, or where they first differ.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calculate_command.h"
#include "calculation_entries.h"
#include "calculation_page.h"
#include "entry_reading.h"
#include "failure.h"
#include "number_text.h"
#include "page_declaration.h"
#include "random_design.h"
#include "report_file.h"
#include "response_plot.h"
#include "sketch_figures.h"
#include "spoken_words.h"
#include "winding_sheet.h"
#include "window_fill.h"
#include "working.h"

namespace {

// Each design's draws start from this number plus its index, so a design comes out the same
// whichever range it is dumped in. Changing it changes the designs, and dumps made before no
// longer compare.
constexpr std::uint64_t kSeed = 20261218;

// Gathers the dump as text, each item a line of the form "key: value". The comparison goes line by
// line, so the order of the calls is part of the result.
class Dump {
public:
    // Line breaks and backslashes in the value are escaped, so an item stays on one line and a
    // real line break cannot pass for a typed \n. The key is written as it is and must hold no
    // line break.
    void Line(std::string_view key, std::string_view value)
    {
        text_ += key;
        text_ += ": ";
        for (const char c : value) {
            if (c == '\n')
                text_ += "\\n";
            else if (c == '\\')
                text_ += "\\\\";
            else
                text_ += c;
        }
        text_ += '\n';
    }

    // Writes the double's 64 bits as 16 hexadecimal digits, so that a difference in the last bit
    // shows, and so does 0 against -0. 1.0 becomes 3ff0000000000000.
    void Number(std::string_view key, double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char hex[24];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
        Line(key, hex);
    }

    // A point of a drawing, worked with the C library's logarithms and powers,
    // which need not agree between libraries to the last bit: its key ends in
    // '~', and the comparison allows it a difference far below a pixel.
    void Drawn(std::string_view key, double value) { Number(std::string(key) + "~", value); }

    void Flag(std::string_view key, bool value) { Line(key, value ? "yes" : "no"); }

    // Moves the text out, so the object is done with after this call.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// Indexed("stored", 3) gives "stored[3]"; calls can be nested for keys of more than one level.
std::string Indexed(std::string_view key, std::size_t i)
{
    return std::string(key) + "[" + std::to_string(i) + "]";
}

// A number as a user might type it: its decimals rounded off by integer
// arithmetic alone, so that every platform types the same.
std::string Typed(double value, int decimals, char separator)
{
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // From here on the number is an integer: 3.14159 with 2 decimals becomes 314. The scaled value
    // must fit a long long.
    const long long scaled = std::llround(value * scale);
    std::string digits = std::to_string(scaled < 0 ? -scaled : scaled);
    if (decimals > 0) {
        // Zeros in front leave a digit before the separator: 0.05 with 2 decimals is "5", padded
        // to "005", and then "0.05".
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, separator);
    }
    // A negative value that rounds to zero loses its sign here and is typed as "0" or "0.00".
    return scaled < 0 ? "-" + digits : digits;
}

// Mostly a number in its range; now and then what a slip gives: nothing, the
// other decimal symbol, a letter, a figure far beyond the range.
std::string TypedOrSlip(RandomDraws& draw, double value, bool whole, char separator)
{
    // Cases 0 to 6 are the slips, 7 of 120; the numbers the other cases type carry the rest of the
    // dump.
    switch (draw.Below(120)) {
    case 0: return "";
    case 1: return Typed(value, 2, separator == ',' ? '.' : ',');
    case 2: return "1" + std::string(1, separator) + "5о";
    // Beyond the range of a double, though the text itself is a well-formed number.
    case 3: return "1e400";
    case 4: return "0";
    case 5: return Typed(-value, 1, separator);
    // The same value by way of an exponent: 12.5 is typed as "12500e-3".
    case 6: return Typed(value * 1000, 0, separator) + "e-3";
    default: return Typed(value, whole ? 0 : static_cast<int>(draw.Below(7)), separator);
    }
}

CalculationTexts PageOneTexts(const TransformerDesign& entries, RandomDraws& draw, char separator)
{
    CalculationTexts texts;
    // Texts are matched to entries by row, so texts[row] has to come from the member that
    // kCalculationEntries[row] names. No row counts as whole here.
    for (std::size_t row = 0; row < kCalculationEntries.size(); ++row)
        texts[row] = TypedOrSlip(draw, entries.*kCalculationEntries[row].member, false, separator);
    return texts;
}

// A value within the row's range, about its placeholder where it has one.
double InRange(RandomDraws& draw, const EntryRow& row)
{
    const double low = row.range.low;
    const double high = row.range.high;
    // A draw is made on either path, even where the value is replaced below. Leaving it out there
    // would shift the draws after it and change the designs.
    double value = row.placeholder ? *row.placeholder * draw.Between(0.5, 2) : draw.Between(low, high);
    if (!row.placeholder && low > 0 && high / low > 100) {
        // Spread over the decades alike, by multiplications alone: the C
        // libraries' logarithms need not agree to the last bit.
        std::uint64_t decades = 0;
        // Counts the tenfold steps that fit the range: from 1 to 1000 there are three, ending at
        // 10, 100 and 1000.
        for (double top = low * 10; top <= high; top *= 10)
            ++decades;
        value = low;
        // Picks a decade first and a place within it next, so small values turn up as readily as
        // large ones. Drawn evenly, a range of 1 to 1000 would give values below 10 about once in
        // a hundred.
        for (std::uint64_t d = draw.Below(decades + 1); d > 0; --d)
            value *= 10;
        value *= draw.Between(1, 10);
    }
    // Twice the placeholder, or a multiple drawn in the last decade, may lie outside the range and
    // is brought back to its edge.
    if (value > high)
        value = high;
    if (value < low)
        value = low;
    return row.range.whole ? std::floor(value) : value;
}

std::vector<std::string> DeclaredTexts(const PageDeclaration& page, RandomDraws& draw, char separator)
{
    std::vector<std::string> texts;
    for (const EntryRow& row : page.entries) {
        // A blank text still takes its place in the list, since texts are matched to the page's
        // entries by index.
        if (draw.OneIn(6)) {
            texts.emplace_back();
        } else if (row.mostValues > 0) {
            std::string list;
            // A row with mostValues above zero takes a list; it gets at least one value. These are
            // typed without slips, unlike single values.
            const std::uint64_t count = 1 + draw.Below(row.mostValues);
            for (std::uint64_t i = 0; i < count; ++i) {
                if (i > 0)
                    list += std::string(1, kListSeparator) + " ";
                list += Typed(InRange(draw, row), row.range.whole ? 0 : 2, separator);
            }
            texts.push_back(list);
        } else {
            texts.push_back(TypedOrSlip(draw, InRange(draw, row), row.range.whole, separator));
        }
    }
    return texts;
}

// The concern is written as the number of its enumerator, so reordering that enum changes the
// dump.
void DumpShown(Dump& out, std::string_view key, const ShownFigure& figure)
{
    out.Line(key, figure.text);
    out.Line(std::string(key) + ".toolTip", figure.toolTip);
    out.Line(std::string(key) + ".concern", std::to_string(static_cast<int>(figure.concern)));
}

void DumpStack(Dump& out, const std::string& key, const WindingStack& stack)
{
    out.Number(key + ".layers", stack.layers);
    out.Number(key + ".buildHeight", stack.buildHeight);
    out.Number(key + ".insulationHeight", stack.insulationHeight);
}

void DumpBand(Dump& out, const std::string& key, const SketchBand& band)
{
    out.Number(key + ".from", band.from);
    out.Number(key + ".to", band.to);
}

// Optional parts get a yes or no line before their figures, so a part that only one build has
// shows up at that line and not as a mismatch further on.
void DumpSketch(Dump& out, const std::string& key, const SketchFigures& sketch)
{
    out.Line(key + ".undrawable", sketch.undrawable);
    out.Number(key + ".windowHeight", sketch.windowHeight);
    out.Number(key + ".stackTop", sketch.stackTop);
    DumpBand(out, key + ".wall", sketch.wall);
    for (const Winding winding : kWindings) {
        const auto& drawn = sketch.windings[winding];
        const std::string w = Indexed(key + ".winding", static_cast<std::size_t>(winding));
        out.Flag(w, drawn.has_value());
        // The winding was noted as absent just above; there are no figures to read.
        if (!drawn)
            continue;
        DumpStack(out, w, drawn->stack);
        out.Flag(w + ".fits", drawn->fits);
        DumpBand(out, w + ".band", drawn->band);
        for (std::size_t i = 0; i < drawn->segmentBreaks.size(); ++i)
            out.Number(Indexed(w + ".break", i), drawn->segmentBreaks[i]);
    }
    out.Flag(key + ".overflow", sketch.overflow.has_value());
    if (sketch.overflow)
        DumpBand(out, key + ".overflow", *sketch.overflow);
    for (std::size_t i = 0; i < sketch.legend.size(); ++i) {
        const LegendLine& line = sketch.legend[i];
        // The marks are added only where they are set, so a line tied to nothing is its text
        // alone.
        out.Line(Indexed(key + ".legend", i),
                 line.text + (line.winding ? " winding " + std::to_string(static_cast<int>(*line.winding)) : "")
                     + (line.overflow ? " overflow" : "") + (line.wall ? " wall" : ""));
    }
    out.Line(key + ".description", sketch.description);
}

// The curve's x, the ticks and the ends of the level scale must agree to the bit. Only the curve's
// levels and the places of the marks go through Drawn, which grants them the tolerance.
void DumpPlot(Dump& out, const std::string& key, const ResponsePlotFigures& plot)
{
    out.Number(key + ".topDb", plot.topDb);
    out.Number(key + ".bottomDb", plot.bottomDb);
    for (std::size_t i = 0; i < plot.curve.size(); ++i) {
        out.Number(Indexed(key + ".x", i), plot.curve[i].x);
        out.Drawn(Indexed(key + ".db", i), plot.curve[i].db);
    }
    using Ticks = std::pair<const char*, const std::vector<PlotTick>*>;
    // One loop serves both sets of ticks. The pairs hold pointers, so the vectors are not copied;
    // they belong to plot, which outlives the loop.
    for (const auto& [name, ticks] :
         {Ticks{"frequencyTick", &plot.frequencyTicks}, Ticks{"levelTick", &plot.levelTicks}})
        for (std::size_t i = 0; i < ticks->size(); ++i) {
            out.Number(Indexed(key + "." + name, i), (*ticks)[i].at);
            out.Line(Indexed(key + "." + name + ".text", i), (*ticks)[i].text);
        }
    for (std::size_t i = 0; i < plot.marks.size(); ++i) {
        out.Drawn(Indexed(key + ".mark", i), plot.marks[i].at);
        out.Line(Indexed(key + ".mark.text", i),
                 plot.marks[i].text + " " + std::to_string(static_cast<int>(plot.marks[i].place)));
    }
}

void DumpPageView(Dump& out, const std::string& key, const PageView& view, char separator)
{
    // The notice is written even when it is empty, so that its line stands in both builds' dumps.
    out.Line(key + ".notice", view.notice);
    for (std::size_t i = 0; i < view.entries.size(); ++i)
        out.Line(Indexed(key + ".entry", i), view.entries[i].refused ? "refused: " + view.entries[i].reason : "");
    for (std::size_t i = 0; i < view.results.size(); ++i) {
        DumpShown(out, Indexed(key + ".result", i), view.results[i]);
        // figures runs beside results, index for index; a result without a figure gets no line for
        // it.
        if (view.figures[i])
            out.Number(Indexed(key + ".figure", i), *view.figures[i]);
    }
    for (std::size_t i = 0; i < view.verdicts.size(); ++i)
        DumpShown(out, Indexed(key + ".verdict", i), view.verdicts[i]);
    // The view holds only the response, so the plot is worked out here, with the separator the
    // page was worked with.
    if (view.response)
        DumpPlot(out, key + ".plot", ResponsePlotOf(*view.response, separator));
    out.Line(key + ".responseDescription", view.responseDescription);
}

// The title goes under the bare key and the lines under indexed ones: sheet.core, then
// sheet.core[0] as "caption | text | note".
void DumpSection(Dump& out, const std::string& key, const SheetSection& section)
{
    out.Line(key, section.title);
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        const SheetLine& line = section.lines[i];
        out.Line(Indexed(key, i), line.caption + " | " + line.text + " | " + line.note);
    }
}

void DumpSheet(Dump& out, const WindingSheet& sheet)
{
    out.Line("sheet.title", sheet.title);
    out.Line("sheet.date", sheet.date);
    DumpSection(out, "sheet.entries", sheet.entries);
    for (std::size_t i = 0; i < sheet.winding.size(); ++i)
        DumpSection(out, Indexed("sheet.winding", i), sheet.winding[i]);
    DumpSection(out, "sheet.core", sheet.core);
    DumpSection(out, "sheet.expected", sheet.expected);
    DumpSection(out, "sheet.verdicts", sheet.verdicts);
    DumpSketch(out, "sheet.sketch", sheet.sketch);
    // A sheet without a plot gets no plot lines, but its caption line is still written.
    if (sheet.plot)
        DumpPlot(out, "sheet.plot", *sheet.plot);
    out.Line("sheet.plotCaption", sheet.plotCaption);
    out.Line("sheet.footer", sheet.footer);
}

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // Where char is signed, a byte above 0x7f would be negative and index outside the digits.
        // As unsigned, 0xd0 gives 13 and 0, written "d0".
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// What page 1 shows as the command goes, in the order it is shown.
class PageOne : public CalculateObserver {
public:
    // Keeps references, so the dump and the design must outlive it. The design has to be the
    // record the command is working on: the tooltips and stored values are read from it at the
    // moment of each call.
    PageOne(Dump& out, TransformerDesign& design, char separator) : out_(out), design_(design), separator_(separator) {}

    void EntryStored(std::size_t row) override
    {
        const CalculationEntry& entry = kCalculationEntries[row];
        // Read back from the design and not from the typed text, so the line shows what the record
        // holds once the entry is stored.
        out_.Number(Indexed("stored", row), design_.*entry.member);
        out_.Line(Indexed("entry.toolTip", row), CalculationEntryToolTip(entry, std::nullopt, separator_));
    }

    void EntryRefused(std::size_t row, double keptValue) override
    {
        const CalculationEntry& entry = kCalculationEntries[row];
        // A refused entry shows its notice and the value that stays in force. The tooltip is given
        // that value too, where EntryStored passes none.
        out_.Line(Indexed("notice", row), entry.notice);
        out_.Number(Indexed("kept", row), keptValue);
        out_.Line(Indexed("entry.toolTip", row), CalculationEntryToolTip(entry, keptValue, separator_));
    }

    void ResultReady(ShownResult which, double storedValue) override
    {
        const auto i = static_cast<std::size_t>(which);
        out_.Number(Indexed("result.value", i), storedValue);
        out_.Line(Indexed("result", i), NumberToDisplayText(storedValue, separator_));
        // Worked from the design as it stands at this call, while later results may still be those
        // of the previous command.
        out_.Line(Indexed("result.toolTip", i), ResultToolTip(which, design_, separator_));
    }

    void VerdictDecided(Winding winding, bool fits) override
    {
        const auto i = static_cast<std::size_t>(winding);
        out_.Line(Indexed("verdict", i), FitVerdictText(fits));
        out_.Line(Indexed("verdict.toolTip", i), VerdictToolTip(winding, design_, separator_));
        // The joint verdict needs the figures of both windings, so it waits for the second one.
        if (winding == Winding::Second) {
            const bool together = FitTogether(design_);
            out_.Line("verdict.both", JointVerdictText(together));
            out_.Line("verdict.both.toolTip", JointVerdictToolTip(design_, separator_));
        }
        // The sketch is dumped after each verdict with the windings decided so far, so its growth
        // during the command is compared as well as its final state.
        AddWinding(sketched_, design_, winding, fits);
        DumpSketch(out_, Indexed("sketch", i), SketchFiguresOf(sketched_, separator_));
    }

private:
    Dump& out_;
    TransformerDesign& design_;
    char separator_;
    // Starts empty with each PageOne, and so with each command, and gains a winding at each
    // verdict.
    SketchedWindow sketched_;
};

// One design in one decimal symbol, on the record the previous command left,
// as the window keeps it between commands.
void DumpCommand(Dump& out, TransformerDesign& design, const TransformerDesign& entries, RandomDraws& draw,
                 char separator, const std::string& reportPath)
{
    // Page 1's texts are drawn before those of the declared pages. Both use the same draws, so
    // changing this order would change what is typed.
    const CalculationTexts typed = PageOneTexts(entries, draw, separator);
    DesignEntryTexts texts;
    // Page 1 joins the declared pages under its own key, so that WorkPages and the sheet get the
    // texts of the whole design in one place.
    texts[std::string(kCalculationPageKey)] = std::vector<std::string>(typed.begin(), typed.end());
    for (const PageDeclaration* page : DeclaredPages())
        texts[std::string(page->key)] = DeclaredTexts(*page, draw, separator);
    for (const auto& [key, pageTexts] : texts)
        for (std::size_t i = 0; i < pageTexts.size(); ++i)
            out.Line(Indexed("text." + key, i), pageTexts[i]);

    for (const PageDeclaration* page : DeclaredPages())
        for (std::size_t i = 0; i < page->entries.size(); ++i) {
            // The readings are dumped apart from the pages' results, so a difference in reading a
            // text shows before the figures worked from it.
            const EntryValue reading = ReadEntry(page->entries[i], texts[std::string(page->key)][i], separator);
            const std::string key = Indexed("reading." + std::string(page->key), i);
            if (reading.value)
                out.Number(key, *reading.value);
            for (std::size_t v = 0; v < reading.values.size(); ++v)
                out.Number(Indexed(key + ".value", v), reading.values[v]);
            out.Line(key + ".mark", reading.mark.refused ? reading.mark.reason : "");
        }

    PageOne pageOne(out, design, separator);
    // pageOne writes its lines during this call, so they stand before the lines of the outcome
    // below.
    const CalculateOutcome outcome = RunCalculateCommand(design, typed, separator, pageOne, reportPath);
    out.Line("failure", outcome.failure ? ErrorBoxText(outcome.failure->message) : "");
    out.Flag("reportCreated", outcome.reportCreated);
    out.Flag("designComplete", outcome.designComplete);

    // Null unless the command completed the design, so the declared pages are not given a
    // half-worked record.
    const TransformerDesign* complete = outcome.designComplete ? &design : nullptr;
    if (complete)
        out.Line("summary", SummaryOfCalculation(design, outcome.fits, separator));
    // The path is the same for each command, so a file there may be an earlier one's; it is read
    // only when this command created it. Binary mode keeps the line endings as they were written.
    if (outcome.reportCreated) {
        std::ifstream report(reportPath, std::ios::binary);
        std::ostringstream bytes;
        bytes << report.rdbuf();
        out.Line("report", Hex(bytes.str()));
    }
    // These fields share the key "record" and are told apart by their order alone, so builds to be
    // compared need the same list. They are written after a failed command too, to show what it
    // left behind.
    for (const double TransformerDesign::*member :
         {&TransformerDesign::TurnsRatio, &TransformerDesign::AmplitudeVoltage, &TransformerDesign::Turns1,
          &TransformerDesign::Turns2, &TransformerDesign::Current2, &TransformerDesign::WireDiameter1,
          &TransformerDesign::WireDiameter2, &TransformerDesign::TurnsPerLayer1, &TransformerDesign::Layers1,
          &TransformerDesign::TurnsPerLayer2, &TransformerDesign::Layers2, &TransformerDesign::PitchFactor1,
          &TransformerDesign::PitchFactor2, &TransformerDesign::BuildHeight1, &TransformerDesign::InsulationHeight1,
          &TransformerDesign::BuildHeight2, &TransformerDesign::InsulationHeight2})
        out.Number("record", design.*member);

    const std::vector<PageView> views = WorkPages(DeclaredPages(), complete, texts, separator, false);
    // The views are taken to be in the order of DeclaredPages(), which gives each its key.
    for (std::size_t i = 0; i < views.size(); ++i)
        DumpPageView(out, "page." + std::string(DeclaredPages()[i]->key), views[i], separator);

    if (complete) {
        // The name, the date and the version are fixed, so the sheet does not depend on the day or
        // the build.
        const SheetSource source{design, texts, separator, "Проба", SheetDate{2026, 12, 18}, "1.0.0"};
        DumpSheet(out, WindingSheetOf(source, separator));
    }
}

std::string DumpDesign(int index, const std::string& reportPath)
{
    Dump out;
    RandomDraws draw(kSeed + static_cast<std::uint64_t>(index));
    const TransformerDesign entries = RandomEntries(draw, index);
    // Declared outside the loop, so the run with the point starts from the record that the run
    // with the comma left. The draws run on as well: both runs start from the same entries but
    // type them differently.
    TransformerDesign design;
    for (const char separator : {',', '.'}) {
        out.Line("design", std::to_string(index) + " " + separator);
        DumpCommand(out, design, entries, draw, separator, reportPath);
    }
    return out.Take();
}

// The plots are drawn a few hundred pixels across 1 unit of width and 26 dB
// of height.
constexpr double kDrawnTolerance = 1e-12;

// How far apart the two lines' values of a drawn point are; none when the
// lines are not the same drawn point's.
std::optional<double> DrawnApart(const std::string& mine, const std::string& theirs)
{
    // The marker must be there, and all up to and including it must be the same in both lines. A
    // line of any other kind gives nothing and has to match exactly.
    const std::size_t colon = mine.find("~: ");
    if (colon == std::string::npos || theirs.compare(0, colon + 3, mine, 0, colon + 3) != 0)
        return std::nullopt;
    const auto value = [&](const std::string& line) {
        // Undoes Dump::Number: the hexadecimal digits become the bits of the double again.
        const std::uint64_t bits = std::stoull(line.substr(colon + 3), nullptr, 16);
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    };
    return std::fabs(value(mine) - value(theirs));
}

// Compares the lines of the file with this build's, design by design.
int Compare(int first, int count, const std::string& path, const std::string& reportPath)
{
    // Lines are matched by position alone, so the file must come from a run with the same first
    // and count. Returns 0 when all agree, 1 at the first difference and 2 when the file cannot be
    // opened.
    std::ifstream other(path, std::ios::binary);
    if (!other) {
        std::cerr << "cannot read " << path << "\n";
        return 2;
    }
    long long lines = 0;
    long long bytes = 0;
    long long drawnApart = 0;
    double mostApart = 0;
    std::string theirs;
    for (int index = first; index < first + count; ++index) {
        // Designs are worked one at a time, so a long run does not hold its whole dump in memory.
        std::istringstream ours(DumpDesign(index, reportPath));
        std::string mine;
        while (std::getline(ours, mine)) {
            const bool more = static_cast<bool>(std::getline(other, theirs));
            if (more && theirs != mine) {
                const std::optional<double> apart = DrawnApart(mine, theirs);
                // If either value is not a number, the distance is not one either and fails this
                // test, so the lines count as different.
                if (apart && *apart <= kDrawnTolerance) {
                    ++drawnApart;
                    mostApart = std::max(mostApart, *apart);
                    // Lets the line pass the check below, now that its difference has been
                    // counted.
                    theirs = mine;
                }
            }
            // Stops at the first difference: once a line is missing or added, those after it would
            // no longer line up.
            if (!more || theirs != mine) {
                std::cout << "design " << index << ", line " << lines + 1 << " differs:\n  this build: " << mine
                          << "\n  the other:  " << (more ? theirs : "(no more lines)") << "\n";
                return 1;
            }
            ++lines;
            // The one is for the line break that getline took off.
            bytes += static_cast<long long>(mine.size()) + 1;
        }
    }
    // The designs have run out; a line still left in the file is a difference too.
    if (std::getline(other, theirs)) {
        std::cout << "the other build has more lines, from: " << theirs << "\n";
        return 1;
    }
    std::cout << count << " designs in both decimal symbols: " << lines << " lines (" << bytes
              << " bytes) the same in both builds";
    if (drawnApart > 0)
        std::cout << ", except " << drawnApart << " points of drawn plots, at most " << mostApart << " apart";
    std::cout << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 0;
    int count = 1000;
    std::string out;
    std::string compare;
    std::string reportPath = "design_dump_report.txt";
    // Options come in pairs. A last option without its value is passed over, and so is an unknown
    // one together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--first")
            first = std::atoi(argv[i + 1]);
        else if (option == "--count")
            count = std::atoi(argv[i + 1]);
        else if (option == "--out")
            out = argv[i + 1];
        else if (option == "--compare")
            compare = argv[i + 1];
        else if (option == "--report")
            reportPath = argv[i + 1];
    }
    // Comparing takes precedence: with --compare given, --out has no effect and the result of
    // Compare becomes the exit status.
    if (!compare.empty())
        return Compare(first, count, compare, reportPath);
    std::ofstream file;
    if (!out.empty())
        file.open(out, std::ios::binary);
    // The file is declared outside the condition above because this reference may be to it and is
    // used to the end of main.
    std::ostream& sink = out.empty() ? std::cout : file;
    for (int index = first; index < first + count; ++index)
        sink << DumpDesign(index, reportPath);
    // A file that could not be opened leaves its stream failed, as does a write that went wrong by
    // now, and the exit status says so.
    return sink ? 0 : 1;
}
