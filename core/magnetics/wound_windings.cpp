/*
 * Works out the coil as it will really be wound: standard wire, whole turns, layers and build,
 * then copper, resistances, leakage inductance, winding capacitance and the high cutoff.
 * WoundFiguresOf first checks the inputs into one Checked, then passes a single WoundFigures
 * through the steps, which fill it in turn. The order matters: segments need the wire and whole
 * turns, the layout needs the segments, the mean turns need the builds, and the high-frequency
 * figures need nearly all of that. A figure that cannot be formed holds a shortfall in place of a
 * value, and later figures take that reason over instead of computing from it.
 */
#include "wound_windings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "calculation.h"
#include "detail/physical_constants.h"
#include "enamelled_wire.h"
#include "extended.h"
#include "figure_forms.h"
#include "standard_wire.h"
#include "symbols.h"

namespace {

namespace sym = symbol;

// ε0 in pF/mm, so that a plate's area in mm² over its gap in mm gives pF.
constexpr double kEpsilon0 = 0.0088541878128;
// Enamel and the film between layers alike.
constexpr double kInsulationPermittivity = 3;
// Annealed copper's resistance rises by this share for each degree above 20 °C.
constexpr double kCopperTemperatureCoefficient = 0.00393;

// The empty shortfall and formula mark a plain count, with nothing to explain and no arithmetic to
// show. Converting to double is exact up to 2^53.
Figure Count(long long n)
{
    return {static_cast<double>(n), {}, {}};
}

// The inputs after checking, as figures that hold either a value or the reason there is none, so
// later steps test for a value and need no range checks of their own. Lengths are in mm and the
// core area in cm².
struct Checked {
    Figure a, c, k, stackingFactor, grade, layFactor, temperature, wall, layerInsulation, area, ia, rl, n;
    PerWinding<Figure> computedDiameter;
    PerWinding<Figure> taps; // a count of 1 unless the winding's tap entry is refused
};

// Entries the user types are reported missing by the entry that must be filled, and numbers from
// the stored design by their record value, so the shortfall tells the reader where to go.
Checked CheckedOf(const TransformerDesign& d, const CoreParameters& p, const WoundParameters& w)
{
    Checked in;
    in.a = Given(p.a, CoreNeeds(CoreEntry::TongueWidth));
    in.c = Given(p.c, CoreNeeds(CoreEntry::InterWindingInsulation), true);
    // The count of interfaces divides the leakage inductance as k² and sets how the windings are
    // split, so anything below 1 is refused here. The test for an empty entry comes first because
    // the second half dereferences it.
    in.k = p.k && *p.k >= 1 ? Count(*p.k) : Missing(CoreNeeds(CoreEntry::Interfaces));
    in.stackingFactor = Given(p.stackingFactor, CoreNeeds(CoreEntry::StackingFactor));
    in.grade = Given(w.enamelGrade, WindingNeeds(WindingEntry::EnamelGrade));
    in.layFactor = Given(w.layFactor, WindingNeeds(WindingEntry::LayFactor));
    in.temperature = Given(w.temperature, WindingNeeds(WindingEntry::WorkingTemperature));
    in.wall = NotNegative(d.BobbinWall, RecordValue::BobbinWall);
    // Zero is a valid thickness, meaning no film between layers. The finite test is needed as well
    // as the sign test, because NaN < 0 is false.
    in.layerInsulation = {d.LayerInsulation, {}, {}};
    if (!std::isfinite(d.LayerInsulation) || d.LayerInsulation < 0)
        in.layerInsulation = Missing(OutOfRange{});
    in.area = Positive(d.CoreArea, RecordValue::CoreArea);
    in.ia = Positive(d.AnodeCurrent, RecordValue::AnodeCurrent);
    in.rl = Positive(d.LoadResistance, RecordValue::LoadResistance);
    in.n = Positive(d.TurnsRatio, RecordValue::TurnsRatio);
    in.computedDiameter[Winding::First] = Positive(d.WireDiameter1, RecordValue::WireDiameter1);
    in.computedDiameter[Winding::Second] = Positive(d.WireDiameter2, RecordValue::WireDiameter2);
    // The 1 is a mere mark of presence; LayOut looks at whether these figures are missing and does
    // not count with them.
    in.taps[Winding::First] = Count(1);
    in.taps[Winding::Second] = Count(1);
    // A refused tap with a share present means the share itself was read, so the blame goes to the
    // screen current; without a share it goes to the tap entry.
    if (w.taps.screenRefused)
        in.taps[Winding::First] =
            Missing(WindingNeeds(w.taps.screenShare ? WindingEntry::ScreenCurrent : WindingEntry::ScreenTap));
    if (w.taps.secondaryRefused)
        in.taps[Winding::Second] = Missing(WindingNeeds(WindingEntry::SecondaryTaps));
    return in;
}

// The R20 size not thinner than the computed diameter, and its largest
// diameter in enamel of the grade given.
void BoughtWire(Figure& bought, Figure& overall, const Figure& computed, const Figure& grade)
{
    // A missing computed diameter hands on its own shortfall, so the sheet names the root cause
    // and not the lack of a standard size.
    if (!computed.value) {
        bought = computed;
    } else if (const std::optional<double> size = R20Diameter(*computed.value)) {
        bought = {*size, {}, {}};
    } else {
        bought = Missing(WireShortfall::NoStandardSize);
    }
    // The overall diameter takes the first obstacle met: no bare wire, then no grade, then no
    // enamel data for that size. A grade of 1 selects EnamelGrade::One and any other value selects
    // Two.
    if (!bought.value)
        overall = bought;
    else if (!grade.value)
        overall = grade;
    else if (const std::optional<double> enamelled =
                 EnamelledDiameter(*bought.value, *grade.value == 1 ? EnamelGrade::One : EnamelGrade::Two))
        overall = {*enamelled, {}, {}};
    else
        overall = Missing(WireShortfall::NoEnamelData);
}

// The wire to buy and its overall diameter, and the whole turns to wind.
void WireOf(WoundWinding& w, const Checked& in, const TransformerDesign& d, Winding winding)
{
    // Fills both diameters of the winding's main wire, which its untapped stretches reuse later
    // without another lookup.
    BoughtWire(w.boughtDiameter, w.overallDiameter, in.computedDiameter[winding], in.grade);

    const double turns = winding == Winding::First ? d.Turns1 : d.Turns2;
    const RecordValue which = winding == Winding::First ? RecordValue::Turns1 : RecordValue::Turns2;
    // Whole turns are counted exactly up to 2^53, far beyond any winding.
    constexpr double kMostTurns = 9007199254740992.0;
    // The finite test comes first because NaN would pass the comparison with 1. Rounding goes to
    // the nearest whole turn with halves away from zero, so 1520.4 becomes 1520, 0.5 becomes 1 and
    // 0.4 is reported missing.
    if (!std::isfinite(turns) || std::round(turns) < 1)
        w.turns = Missing(which);
    else if (std::round(turns) > kMostTurns)
        w.turns = Missing(OutOfRange{});
    else
        w.turns = {std::round(turns), {}, {}};
}

// Makes a stretch that needs a wire of its own. It covers the turns after from up to and including
// to, counted from the winding's start, so its length is to − from. The impedance is left empty
// for the caller to set where the stretch serves a load.
WoundSegment SegmentOf(Winding winding, long long from, long long to, double current, double computed,
                       const Checked& in)
{
    WoundSegment segment{winding, from, to, current, computed, std::nullopt, {}, {}};
    BoughtWire(segment.boughtDiameter, segment.overallDiameter, Figure{computed, {}, {}}, in.grade);
    return segment;
}

// Rounds to the nearest turn, halves away from zero. The argument must be finite and fit a long
// long, since the cast is undefined otherwise.
long long WholeTurns(const Extended& x)
{
    return static_cast<long long>(std::round(static_cast<double>(x)));
}

// Winding 1 from its anode end: to the screen grid's tap in its own wire,
// thence to B+ in wire for the anode and screen currents together.
void PrimarySegments(WoundFigures& s, const Checked& in, const TransformerDesign& d, const TapParameters& t)
{
    const WoundWinding& one = s.windings[Winding::First];
    if (!one.turns.value)
        return;
    // The share is measured from the B+ end while segments run from the anode end. With 3000 turns
    // and a share of 0.4, fromSupply is 1200 and the tap lies 1800 turns from the anode. With no
    // share or no valid anode current it is 0, which means no tap.
    const auto turns = static_cast<long long>(*one.turns.value);
    const long long fromSupply = t.screenShare && in.ia.value
                                     ? WholeTurns(static_cast<Extended>(*t.screenShare) * static_cast<double>(turns))
                                     : 0;
    // A tap that rounds onto either end of the winding would leave an empty segment, so it is
    // treated like no tap: one segment over all turns in the winding's own wire.
    if (t.screenRefused || fromSupply < 1 || fromSupply >= turns) {
        s.segments.push_back({Winding::First, 0, turns, d.AnodeCurrent, d.WireDiameter1, std::nullopt,
                              one.boughtDiameter, one.overallDiameter});
        return;
    }
    // An entered screen current wins; otherwise the default share of the anode current stands in
    // for it.
    const double screen =
        t.screenCurrent.value_or(static_cast<double>(static_cast<Extended>(kDefaultScreenShare) * d.AnodeCurrent));
    s.segments.push_back({Winding::First, 0, turns - fromSupply, d.AnodeCurrent, d.WireDiameter1, std::nullopt,
                          one.boughtDiameter, one.overallDiameter});
    const double current = static_cast<double>(static_cast<Extended>(d.AnodeCurrent) + screen);
    // The stretch next to B+ carries both currents, so its wire is chosen anew from their sum.
    s.segments.push_back(
        SegmentOf(Winding::First, turns - fromSupply, turns, current, WireDiameterFor(Winding::First, current), in));
    // The tap is recorded by its turns from both ends. The three empty fields are its place in the
    // coil, which LocateScreenTap fills once the sections exist.
    s.screenTap = ScreenTap{fromSupply, turns - fromSupply, screen, std::nullopt, std::nullopt, std::nullopt};
}

// Winding 2 from its common end: a tap for each load, w(Z) = w2 × √(Z ÷ Rн),
// and between taps the wire for the lowest load that uses the stretch.
void SecondarySegments(WoundFigures& s, const Checked& in, const TransformerDesign& d, const TapParameters& t)
{
    const WoundWinding& two = s.windings[Winding::Second];
    if (!two.turns.value)
        return;
    const auto turns = static_cast<long long>(*two.turns.value);
    // Without usable taps, load or power the winding is one segment in its own wire for the design
    // load. Writing the power test as a negation makes NaN take this path too.
    if (t.secondaryRefused || t.secondary.empty() || !in.rl.value || !(d.OutputPower > 0)) {
        s.segments.push_back({Winding::Second, 0, turns, d.Current2, d.WireDiameter2, d.LoadResistance,
                              two.boughtDiameter, two.overallDiameter});
        return;
    }
    // The design's own load joins the taps and all are sorted upwards, so the turn counts rise
    // along the loop and each stretch can start where the last one ended.
    std::vector<double> loads = t.secondary;
    loads.push_back(d.LoadResistance);
    std::sort(loads.begin(), loads.end());
    long long from = 0;
    // For 100 turns at 8 Ω, a 4 Ω tap falls at 100 × √(4 ÷ 8) = 70.7, so turn 71. Turns 1 to 71
    // get the wire for 4 Ω, which draws the larger current at the same power, and turns 72 to 100
    // the winding's own wire.
    for (const double load : loads) {
        const Formula formula{
            "w(Z)",
            "{} × √({} ÷ {})",
            {{sym::kWinding[Winding::Second].turns, d.Turns2}, {"Z", load}, {sym::kLoadResistance, d.LoadResistance}}};
        // Exact comparison works because the design load was put in the list unaltered. Its tap
        // takes the whole turn count already settled, so it cannot differ from it by a rounding.
        const bool own = load == d.LoadResistance;
        const long long to = own ? turns
                                 : WholeTurns(static_cast<Extended>(d.Turns2)
                                              * SquareRoot(static_cast<Extended>(load) / d.LoadResistance));
        s.secondaryTaps.push_back({load, to, formula});
        // Equal loads, or loads so close that they round to the same turn, add no copper. The tap
        // is still listed, but an empty segment is not.
        if (to <= from)
            continue;
        if (own)
            s.segments.push_back({Winding::Second, from, to, d.Current2, d.WireDiameter2, load, two.boughtDiameter,
                                  two.overallDiameter});
        else {
            const double current = LoadCurrent(d.OutputPower, load);
            s.segments.push_back(
                SegmentOf(Winding::Second, from, to, current, WireDiameterFor(Winding::Second, current), in));
            // SegmentOf leaves the impedance empty, so the load that set this wire is written in
            // afterwards.
            s.segments.back().impedance = load;
        }
        from = to;
    }
}

// h = nсл × kу × dиз + (nсл − m) × δиз over m sections: the interlayer
// insulation lies between the layers of each section, not between sections.
Formula BuildFormula(Winding winding, const Checked& in, const WoundWinding& w, double layers, long long sections)
{
    // Gives the written form alone; LayOut sums the value part by part. Six layers in two sections
    // have 6 − 2 = 4 films between layers, as the interface between sections is counted in the
    // joint height instead.
    const sym::WoundSymbols& ws = sym::kWound[winding];
    const Operand n{ws.layers, layers};
    const Operand factor = Of(sym::kLayFactor, in.layFactor);
    const Operand overall = Of(ws.overall, w.overallDiameter);
    const Operand insulation = Of(sym::kLayerInsulation, in.layerInsulation);
    if (sections <= 1)
        return {
            sym::kWinding[winding].buildHeight, "{} × {} × {} + ({} − 1) × {}", {n, factor, overall, n, insulation}};
    return {sym::kWinding[winding].buildHeight,
            "{} × {} × {} + ({} − {}) × {}",
            {n, factor, overall, n, Constant(static_cast<double>(sections)), insulation}};
}

// The screen grid's tap lies at the end of winding 1's first segment: which
// section, which layer of it and which turn of that layer, from the anode end.
void LocateScreenTap(WoundFigures& s)
{
    if (!s.screenTap)
        return;
    ScreenTap& tap = *s.screenTap;
    long long section = 0;
    // turnsBefore runs over the whole winding, because the tap is given that way, while
    // layersBefore starts again in each section, because the builder counts layers there.
    long long layersBefore = 0;
    long long turnsBefore = 0;
    for (const WoundSection& part : s.sections) {
        if (part.winding != Winding::First)
            continue;
        // A part that continues lies in the same section as the one before it, merely in another
        // wire, so it does not raise the section number.
        if (!part.continues) {
            ++section;
            layersBefore = 0;
        }
        if (!part.layout)
            return;
        // The comparison includes equality so that a tap at the very end of a part belongs to that
        // part and not to the start of the next.
        if (tap.fromStart <= turnsBefore + part.turns) {
            const long long into = tap.fromStart - turnsBefore;
            // Division rounded up, with turns counted from 1. At 130 turns per layer, turn 300 of
            // a part is in layer (300 + 129) ÷ 130 = 3 and is turn 300 − 260 = 40 of it. Turn 260
            // gives layer 2, turn 130, not turn 0 of layer 3.
            const long long layer = (into + part.layout->turnsPerLayer - 1) / part.layout->turnsPerLayer;
            tap.layer = layersBefore + layer;
            tap.turnInLayer = into - (layer - 1) * part.layout->turnsPerLayer;
            // The section number is kept where winding 1 has more than one section; with a single
            // section it stays empty.
            if (InterfaceSections(s.sections, Winding::First) > 1)
                tap.section = section;
            return;
        }
        turnsBefore += part.turns;
        layersBefore += part.layout->layers;
    }
}

// Every section laid out, each from a new layer; the windings' layers and
// builds are their sections' together.
void LayOut(WoundFigures& s, const Checked& in)
{
    WoundWinding& one = s.windings[Winding::First];
    WoundWinding& two = s.windings[Winding::Second];
    for (const Winding winding : kWindings) {
        WoundWinding& w = s.windings[winding];
        const sym::WoundSymbols& ws = sym::kWound[winding];
        const Formula perLayer{ws.turnsPerLayer,
                               "⌊{} ÷ ({} × {})⌋",
                               {Of(sym::kWindingLength, s.windingLength), Of(sym::kLayFactor, in.layFactor),
                                Of(ws.overall, w.overallDiameter)}};
        // The formula goes along with the shortfall, so the figure can still show how it would be
        // formed.
        if (const Figure* missing = FirstMissing({&w.turns, &w.overallDiameter, &in.layFactor, &s.windingLength})) {
            w.turnsPerLayer = Missing(missing->shortfall, perLayer);
            continue;
        }
        // This first layout is a trial for the turns per layer of the main wire, so the insulation
        // is passed as 0 and the layers and build it gives are not used. No layout means the wire
        // is wider than the winding length.
        const std::optional<LayerLayout> whole =
            LayOutLayers(static_cast<long long>(*w.turns.value), *w.overallDiameter.value, *s.windingLength.value,
                         *in.layFactor.value, 0);
        w.turnsPerLayer = whole ? Stored(static_cast<double>(whole->turnsPerLayer), perLayer)
                                : Missing(WireShortfall::WiderThanBobbin, perLayer);
    }
    for (const Winding winding : kWindings) {
        WoundWinding& w = s.windings[winding];
        // Layers and build start out missing, so that an early return below leaves them with a
        // reason in place. The winding's own obstacle, if it has one, then replaces the general
        // one.
        w.layers = Missing(OutOfRange{});
        w.build = Missing(OutOfRange{}, BuildFormula(winding, in, w, 0, 1));
        if (const Figure* missing = FirstMissing({&w.turnsPerLayer, &in.k, &in.layerInsulation})) {
            w.layers.shortfall = missing->shortfall;
            w.build.shortfall = missing->shortfall;
        }
    }
    // The sections alternate between the windings, so if one of them cannot be laid out neither
    // is.
    if (FirstMissing({&one.turnsPerLayer, &two.turnsPerLayer, &in.k, &in.layerInsulation}))
        return;

    // A winding is laid out a segment at a time, so each wire must lie across the bobbin.
    PerWinding<long long> total{};
    // These point into s.segments, which this function does not alter, so they stay valid. The
    // first missing wire of each winding is kept.
    PerWinding<const Figure*> unlaid{};
    for (const WoundSegment& segment : s.segments) {
        // Segments of a winding come in rising order, so the last end found is its full count. A
        // tap for a load above the design's takes it beyond w.turns: 16 Ω on 100 turns at 8 Ω ends
        // at turn 141.
        total[segment.winding] = segment.to;
        if (const Figure* missing = FirstMissing({&segment.overallDiameter}); missing && !unlaid[segment.winding])
            unlaid[segment.winding] = missing;
    }
    // A segment with no usable wire is reported ahead of a refused tap entry; either one stops the
    // layout for both windings.
    for (const Winding winding : kWindings)
        if (const Figure* missing = unlaid[winding] ? unlaid[winding] : FirstMissing({&in.taps[winding]})) {
            s.windings[winding].layers.shortfall = missing->shortfall;
            s.windings[winding].build.shortfall = missing->shortfall;
        }
    if (unlaid[Winding::First] || unlaid[Winding::Second]
        || FirstMissing({&in.taps[Winding::First], &in.taps[Winding::Second]}))
        return;

    PerWinding<long long> layers{};
    PerWinding<long long> sections{};
    PerWinding<Extended> build{};
    PerWinding<long long> wound{};
    bool wider = false;
    // Each section takes the next turns of its winding, and those are cut again wherever a wire
    // changes. wound remembers how far each winding has come, since the two take turns in the
    // list.
    for (const WindingSection& section :
         SectionsOf(total[Winding::First], total[Winding::Second], static_cast<int>(*in.k.value))) {
        const long long from = wound[section.winding];
        const long long to = from + section.turns;
        wound[section.winding] = to;
        bool continues = false;
        for (std::size_t i = 0; i < s.segments.size(); ++i) {
            const WoundSegment& segment = s.segments[i];
            // The overlap of section and segment. A section over turns 50 to 100 with a tap at 71
            // gets min(100, 71) − max(50, 0) = 21 turns in the first wire and min(100, 100) −
            // max(50, 71) = 29 in the second. Zero or less means they do not meet.
            const long long turns = std::min(to, segment.to) - std::max(from, segment.from);
            if (segment.winding != section.winding || turns <= 0)
                continue;
            const std::optional<LayerLayout> layout =
                LayOutLayers(turns, *segment.overallDiameter.value, *s.windingLength.value, *in.layFactor.value,
                             *in.layerInsulation.value);
            s.sections.push_back({section.winding, turns, layout, i, continues, std::max(from, segment.from)});
            // The loop goes on after a wire proves too wide, but the flag makes the whole result
            // void: both windings lose layers and build, and the section list is emptied below.
            if (!layout) {
                wider = true;
                continue;
            }
            // A segment past a tap starts a new layer, over the insulation between layers.
            if (continues)
                build[section.winding] = build[section.winding] + *in.layerInsulation.value;
            else
                ++sections[section.winding];
            // Set after the part has been stored, so the first part of a section is marked as a
            // beginning and the later ones as continuing it.
            continues = true;
            layers[section.winding] += layout->layers;
            build[section.winding] = build[section.winding] + layout->build;
        }
    }
    for (const Winding winding : kWindings) {
        WoundWinding& w = s.windings[winding];
        if (wider) {
            w.layers.shortfall = WireShortfall::WiderThanBobbin;
            w.build.shortfall = WireShortfall::WiderThanBobbin;
            continue;
        }
        w.layers = Count(layers[winding]);
        const auto tapped = std::count_if(s.segments.begin(), s.segments.end(),
                                          [&](const WoundSegment& segment) { return segment.winding == winding; })
                            > 1;
        // With a single wire the build can be written out with one overall diameter. A tapped
        // winding mixes diameters and needs the summed form below.
        if (!tapped) {
            w.build = Stored(build[winding], BuildFormula(winding, in, w, *w.layers.value, sections[winding]));
            continue;
        }
        // The films are taken back out of the summed build so that the written formula can show
        // wire and insulation apart: 7 layers in 2 sections hold 7 − 2 = 5 films. The stored value
        // stays the sum itself.
        const Extended between =
            static_cast<Extended>(static_cast<double>(layers[winding] - sections[winding])) * *in.layerInsulation.value;
        w.build = Stored(build[winding], {sym::kWinding[winding].buildHeight,
                                          "{} + ({} − {}) × {}",
                                          {{"Σ nсл × kу × dиз", static_cast<double>(build[winding] - between)},
                                           {sym::kWound[winding].layers, static_cast<double>(layers[winding])},
                                           Constant(static_cast<double>(sections[winding])),
                                           Of(sym::kLayerInsulation, in.layerInsulation)}});
    }
    if (wider) {
        s.sections.clear();
        return;
    }
    // Needs the complete section list, so it cannot run earlier.
    LocateScreenTap(s);
    // Everything stacked above the tongue on one side: the wall, both builds and one insulation
    // for each interface. A 1.5 mm wall, builds of 8 and 7 mm and two interfaces of 0.3 mm give
    // 1.5 + 8 + 7 + 0.6 = 17.1 mm.
    s.jointHeight = Form({&in.wall, &one.build, &two.build, &in.k, &in.c},
                         {sym::kJointHeight,
                          "{} + {} + {} + {} × {}",
                          {Of(sym::kBobbinWall, in.wall), Of(sym::kWinding[Winding::First].buildHeight, one.build),
                           Of(sym::kWinding[Winding::Second].buildHeight, two.build), Of(sym::kInterfaces, in.k),
                           Of(sym::kInterWindingInsulation, in.c)}},
                         [&] { return X(in.wall) + X(one.build) + X(two.build) + X(in.k) * X(in.c); });
}

// Goes from the stack to mean turns, to resistances, to the loads and losses, each stage reading
// the one before. For a stack not entered, 10 cm² of steel on a 25 mm tongue at a stacking factor
// of 0.95 gives 1000 ÷ 23.75 = 42.1 mm.
void CopperOf(WoundFigures& s, const Checked& in, const TransformerDesign& d, const CoreParameters& p)
{
    WoundWinding& one = s.windings[Winding::First];
    WoundWinding& two = s.windings[Winding::Second];
    const sym::WindingSymbols& r1 = sym::kWinding[Winding::First];
    const sym::WindingSymbols& r2 = sym::kWinding[Winding::Second];
    // The bobbin is a rectangle round the tongue and the stack; each turn at a
    // height x above the bobbin is longer by 2 pi x for its rounded corners, so
    // a winding's mean turn is taken at the middle of its build. The stack in
    // mm from the area in cm²: 100 mm² to the cm².
    // A stack given is taken as the builder stacked it; otherwise the steel
    // in it is the area's, the stack a little more for the air between sheets.
    if (p.stack) {
        // An entered stack involves no arithmetic, so its formula keeps just the symbol.
        s.stack = Given(p.stack, CoreNeeds(CoreEntry::Stack));
        s.stack.formula = {sym::kStack, {}, {}};
    } else
        s.stack = Form(
            {&in.a, &in.area, &in.stackingFactor},
            {sym::kStack,
             "100 × {} ÷ ({} × {})",
             {{sym::kCoreArea, d.CoreArea}, Of(sym::kTongueWidth, in.a), Of(sym::kStackingFactor, in.stackingFactor)}},
            [&] { return 100 * X(in.area) / (X(in.a) * X(in.stackingFactor)); });
    // The scrapless shape's lamination is 6a² with its window; cm from mm, kg from g.
    s.steelMass = Form({&in.a, &s.stack, &in.stackingFactor},
                       {{},
                        "6 × {}² × {} × {} × {} ÷ 1000000",
                        {Of(sym::kTongueWidth, in.a), Of(sym::kStack, s.stack),
                         Of(sym::kStackingFactor, in.stackingFactor), Constant(7.65)}},
                       [&] {
                           // The stacking factor leaves out the air between sheets. The divisor is
                           // 1000 for mm³ to cm³ times 1000 for g to kg: 6 × 25² × 42.1 × 0.95 ×
                           // 7.65 ÷ 1000000 is about 1.15 kg.
                           return 6 * X(in.a) * X(in.a) * X(s.stack) * X(in.stackingFactor)
                                  * static_cast<Extended>(7.65) / 1000000;
                       });
    const Operand oa = Of(sym::kTongueWidth, in.a);
    const Operand ob = Of(sym::kStack, s.stack);
    const Operand owall = Of(sym::kBobbinWall, in.wall);
    const Operand oh1 = Of(r1.buildHeight, one.build);
    const Operand oh2 = Of(r2.buildHeight, two.build);
    const Operand ok = Of(sym::kInterfaces, in.k);
    const Operand oc = Of(sym::kInterWindingInsulation, in.c);
    // Shared by both arrangements below, so either mean turn asks for both builds, even winding
    // 1's when its formula uses its own alone. The array behind the list lives as long as this
    // named variable.
    const std::initializer_list<const Figure*> turnNeeds{&in.a,    &in.c,      &in.k,     &s.stack,
                                                         &in.wall, &one.build, &two.build};
    // A wall on both ends of each of the four sides adds 8 thicknesses: for 25 by 42 mm and a 1.5
    // mm wall, 2 × 67 + 12 = 146 mm.
    const auto bobbinRound = [&] { return 2 * (X(in.a) + X(s.stack)) + 8 * X(in.wall); };
    if (in.k.value && *in.k.value >= 2) {
        // Sections spread over the whole build share one mean turn.
        one.meanTurn = Form(
            turnNeeds,
            {sym::kMeanTurn1, "2 × ({} + {}) + 8 × {} + π × ({} + {} + {} × {})", {oa, ob, owall, oh1, oh2, ok, oc}},
            [&] { return bobbinRound() + kPi * (X(one.build) + X(two.build) + X(in.k) * X(in.c)); });
        // The copy carries the value and the written operands, so the symbol has to be changed for
        // winding 2.
        two.meanTurn = one.meanTurn;
        two.meanTurn.formula.name = sym::kMeanTurn2;
    } else {
        // With one interface winding 1 lies against the bobbin. Its middle is at half its build,
        // so 2π × h ÷ 2 leaves π × h.
        one.meanTurn = Form(turnNeeds, {sym::kMeanTurn1, "2 × ({} + {}) + 8 × {} + π × {}", {oa, ob, owall, oh1}},
                            [&] { return bobbinRound() + kPi * X(one.build); });
        // Winding 2 lies over all of winding 1 and the insulation, and then half its own build: 2π
        // × (8 + 0.3) + π × 7 adds about 74 mm to the way round the bobbin.
        two.meanTurn = Form(
            turnNeeds,
            {sym::kMeanTurn2, "2 × ({} + {}) + 8 × {} + 2 × π × ({} + {}) + π × {}", {oa, ob, owall, oh1, oc, oh2}},
            [&] { return bobbinRound() + 2 * kPi * (X(one.build) + X(in.c)) + kPi * X(two.build); });
    }
    // The plain average of the two, for the leakage inductance, whose field fills both windings.
    s.meanTurn =
        Form({&one.meanTurn, &two.meanTurn},
             {sym::kMeanTurn, "({} + {}) ÷ 2", {Of(sym::kMeanTurn1, one.meanTurn), Of(sym::kMeanTurn2, two.meanTurn)}},
             [&] { return (X(one.meanTurn) + X(two.meanTurn)) / 2; });

    for (const Winding winding : kWindings) {
        WoundWinding& w = s.windings[winding];
        const sym::WoundSymbols& ws = sym::kWound[winding];
        const std::string_view meanTurn = winding == Winding::First ? sym::kMeanTurn1 : sym::kMeanTurn2;
        // Turns times the mean turn in mm, over 1000 for metres.
        w.coldResistance = Form(
            {&w.meanTurn, &w.turns, &w.boughtDiameter},
            {ws.coldResistance,
             "{} × {} × {} ÷ 1000 ÷ (π × {}² ÷ 4)",
             {kResistivityWritten, Of(ws.turns, w.turns), Of(meanTurn, w.meanTurn), Of(ws.bought, w.boughtDiameter)}},
            [&] {
                // The bare diameter is used because the enamel carries no current. Metres over mm²
                // over the conductivity give ohms, the same as the written product with the
                // resistivity. The turns and wire are the winding's main ones, not those of its
                // segments.
                const Extended section = kPi * X(w.boughtDiameter) * X(w.boughtDiameter) / 4;
                return X(w.turns) * X(w.meanTurn) / 1000 / section / kCopperConductivity;
            });
        w.resistance =
            Form({&w.coldResistance, &in.temperature},
                 {winding == Winding::First ? sym::kResistance1 : sym::kResistance2,
                  "{} × (1 + {} × ({} − 20))",
                  {Of(ws.coldResistance, w.coldResistance), Constant(kCopperTemperatureCoefficient),
                   Of(sym::kWorkingTemperature, in.temperature)}},
                 [&] {
                     // Linear in the distance from 20 °C: at 70 °C the factor is 1 + 0.00393 × 50
                     // = 1.1965.
                     return X(w.coldResistance)
                            * (1 + static_cast<Extended>(kCopperTemperatureCoefficient) * (X(in.temperature) - 20));
                 });
    }

    // N turns of lср mm at π d² ÷ 4 mm² each, 8,89 g/cm³ of copper; kg from mm³.
    s.copperMass = Form(
        {&one.turns, &one.meanTurn, &one.boughtDiameter, &two.turns, &two.meanTurn, &two.boughtDiameter},
        {{},
         "{} × ({} × {} × π × {}² + {} × {} × π × {}²) ÷ 4 ÷ 1000000",
         {Constant(8.89), Of(sym::kWound[Winding::First].turns, one.turns), Of(sym::kMeanTurn1, one.meanTurn),
          Of(sym::kWound[Winding::First].bought, one.boughtDiameter), Of(sym::kWound[Winding::Second].turns, two.turns),
          Of(sym::kMeanTurn2, two.meanTurn), Of(sym::kWound[Winding::Second].bought, two.boughtDiameter)}},
        [&] {
            // Leaves out the ÷ 4 of the circle's area, which is applied once to the sum, as in the
            // written formula.
            const auto copper = [&](const WoundWinding& w) {
                return X(w.turns) * X(w.meanTurn) * kPi * X(w.boughtDiameter) * X(w.boughtDiameter);
            };
            return static_cast<Extended>(8.89) * (copper(one) + copper(two)) / 4 / 1000000;
        });
    const Operand or1 = Of(sym::kResistance1, one.resistance);
    const Operand or2 = Of(sym::kResistance2, two.resistance);
    const Operand orl{sym::kLoadResistance, d.LoadResistance};
    const Operand on{sym::kTurnsRatio, d.TurnsRatio};
    s.drop1 = Form({&one.resistance, &in.ia}, {sym::kDrop1, "{} × {}", {{sym::kAnodeCurrent, d.AnodeCurrent}, or1}},
                   [&] { return X(in.ia) * X(one.resistance); });
    // The secondary circuit as seen from winding 1, divided by the ratio squared: 0.5 Ω of wire
    // and an 8 Ω load at a ratio of 0.05 become 8.5 ÷ 0.0025 = 3400 Ω.
    s.reflectedLoad = Form({&two.resistance, &in.rl, &in.n}, {sym::kReflectedLoad, "({} + {}) ÷ {}²", {or2, orl, on}},
                           [&] { return (X(two.resistance) + X(in.rl)) / (X(in.n) * X(in.n)); });
    // The value reuses the reflected load, while the text spells it out again from its parts. With
    // 200 Ω in winding 1, the 3400 Ω above becomes 3600 Ω.
    s.anodeLoadSeen =
        Form({&one.resistance, &s.reflectedLoad}, {sym::kAnodeLoadSeen, "{} + ({} + {}) ÷ {}²", {or1, or2, orl, on}},
             [&] { return X(one.resistance) + X(s.reflectedLoad); });
    // Same current path referred to the secondary, so winding 1's resistance is multiplied by the
    // ratio squared: 8 ÷ (8 + 0.5 + 0.0025 × 200) = 88.9 %.
    s.efficiency =
        Form({&one.resistance, &two.resistance, &in.rl, &in.n},
             {sym::kEfficiency, "{} ÷ ({} + {} + {}² × {}) × 100", {orl, orl, or2, on, or1}},
             [&] { return X(in.rl) / (X(in.rl) + X(two.resistance) + X(in.n) * X(in.n) * X(one.resistance)) * 100; });
    const Formula copperLoss{sym::kCopperLoss, "−10 × lg({} ÷ 100)", {Of(sym::kEfficiency, s.efficiency)}};
    // The percentage goes back to a fraction before the logarithm, and the minus sign makes a loss
    // positive: 88.9 % is about 0.51 dB.
    if (s.efficiency.value)
        s.copperLoss = StoredOrZero(-10 * Log10(X(s.efficiency) / 100), copperLoss);
    else
        s.copperLoss = Missing(s.efficiency.shortfall, copperLoss);
}

// Runs after CopperOf, because the area of a layer is winding 1's mean turn times the winding
// length.
void CapacitanceOf(WoundFigures& s, const Checked& in)
{
    // Duerdoth's effective gap between two layers of round wire: the distance
    // between the layers' centres less what the rounded turns leave of it.
    const WoundWinding& one = s.windings[Winding::First];
    const sym::WoundSymbols& ws = sym::kWound[Winding::First];
    const Operand oku = Of(sym::kLayFactor, in.layFactor);
    const Operand od = Of(ws.overall, one.overallDiameter);
    s.effectiveGap =
        Form({&one.overallDiameter, &in.layFactor, &in.layerInsulation},
             {sym::kEffectiveGap,
              "({} × {} + {}) − {} × {} + {} × {} × {}",
              {oku, od, Of(sym::kLayerInsulation, in.layerInsulation), Constant(1.15), od, Constant(0.26), oku, od}},
             [&] {
                 // For a 0.25 mm wire, a lay factor of 1.05 and 0.05 mm of film: 0.2625 + 0.05 −
                 // 0.2875 + 0.06825 = 0.09325 mm.
                 const Extended d = X(one.overallDiameter);
                 return (X(in.layFactor) * d + X(in.layerInsulation)) - static_cast<Extended>(1.15) * d
                        + static_cast<Extended>(0.26) * X(in.layFactor) * d;
             });
    s.layerCapacitance = Form({&s.effectiveGap, &one.meanTurn, &s.windingLength},
                              {sym::kLayerCapacitance,
                               "{} × {} × {} × {} ÷ {}",
                               {{sym::kEpsilon0, kEpsilon0},
                                Constant(kInsulationPermittivity),
                                Of(sym::kMeanTurn1, one.meanTurn),
                                Of(sym::kWindingLength, s.windingLength),
                                Of(sym::kEffectiveGap, s.effectiveGap)}},
                              [&] {
                                  // Two facing layers taken as a plate capacitor. With a 170 mm
                                  // mean turn, 50 mm of length and a gap of 0.09325 mm this is
                                  // about 2421 pF.
                                  return static_cast<Extended>(kEpsilon0) * kInsulationPermittivity * X(one.meanTurn)
                                         * X(s.windingLength) / X(s.effectiveGap);
                              });
    // Wound back and forth, the voltage between two adjacent layers grows from
    // nothing at one end to two layers' worth at the other.
    const Operand olayers = Of(ws.layers, one.layers);
    // The square of a voltage rising evenly from 0 to 2 ÷ n of the whole averages a third of (2 ÷
    // n)², hence 4 ÷ 3 ÷ n², times the n − 1 pairs of layers. Ten layers at 2421 pF give about 290
    // pF; a single layer has no neighbour and gives 0.
    const Formula capacitance{sym::kCapacitance1,
                              "4 ÷ 3 × {} × ({} − 1) ÷ {}²",
                              {Of(sym::kLayerCapacitance, s.layerCapacitance), olayers, olayers}};
    if (const Figure* missing = FirstMissing({&s.layerCapacitance, &one.layers}))
        s.capacitance1 = Missing(missing->shortfall, capacitance);
    else
        s.capacitance1 = StoredOrZero(static_cast<Extended>(4) / 3 * X(s.layerCapacitance) * (X(one.layers) - 1)
                                          / (X(one.layers) * X(one.layers)),
                                      capacitance);
}

// Comes last, as it joins the leakage inductance, the capacitance and the loads already found.
void HighFrequencyOf(WoundFigures& s, const Checked& in, const CoreParameters& p)
{
    const WoundWinding& one = s.windings[Winding::First];
    const Figure ri = Given(p.ri, CoreNeeds(CoreEntry::ValveResistance));
    const Operand ow1 = Of(sym::kWound[Winding::First].turns, one.turns);
    // μ0 in H/m times mm × mm ÷ mm leaves H per thousand, the mH shown; Ω over
    // mH below gives kHz. Each interface carries 1/k of the ampere-turns.
    s.leakageInductance =
        Form({&s.meanTurn, &s.windingLength, &one.turns, &in.k, &in.c, &one.build, &s.windings[Winding::Second].build},
             {sym::kLeakageInductance,
              "{} × {}² × {} × ({} × {} + ({} + {}) ÷ 3) ÷ ({}² × {})",
              {kMu0Written, ow1, Of(sym::kMeanTurn, s.meanTurn), Of(sym::kInterfaces, in.k),
               Of(sym::kInterWindingInsulation, in.c), Of(sym::kWinding[Winding::First].buildHeight, one.build),
               Of(sym::kWinding[Winding::Second].buildHeight, s.windings[Winding::Second].build),
               Of(sym::kInterfaces, in.k), Of(sym::kWindingLength, s.windingLength)}},
             [&] {
                 // Across a winding the field rises evenly from zero, and the mean of its square
                 // is a third of the peak's; in the insulation it stays at the peak. So the
                 // insulation counts in full and the builds by a third.
                 const Extended spread = X(in.k) * X(in.c) + (X(one.build) + X(s.windings[Winding::Second].build)) / 3;
                 // The k² far outweighs the added insulation: with 0.3 mm and builds totalling 15
                 // mm, one interface gives 5.3 ÷ 50 and two give 5.6 ÷ 200, nearly four times
                 // less.
                 return kMu0 * X(one.turns) * X(one.turns) * X(s.meanTurn) * spread
                        / (X(in.k) * X(in.k) * X(s.windingLength));
             });
    // The cutoff from the leakage inductance with the capacitance left out: 4400 Ω over 2π × 10 mH
    // is about 70 kHz.
    s.highCutoffAlone = Form({&s.leakageInductance, &ri, &s.anodeLoadSeen},
                             {sym::kHighCutoff,
                              "({} + {}) ÷ (2 × π × {})",
                              {Of(sym::kValveResistance, ri), Of(sym::kAnodeLoadSeen, s.anodeLoadSeen),
                               Of(sym::kLeakageInductance, s.leakageInductance)}},
                             [&] { return (X(ri) + X(s.anodeLoadSeen)) / (2 * kPi * X(s.leakageInductance)); });
    // Leaving here also leaves the rise empty, since both come from the same response.
    if (const Figure* missing = FirstMissing({&s.highCutoffAlone, &s.capacitance1})) {
        s.highCutoff = Missing(missing->shortfall);
        return;
    }
    // The valve behind ri drives the anode node; C1 shunts it to signal
    // ground, and R1 with Ls in series lead on to the reflected load. The
    // response over its mid-band level is (ri + Rs) / D(jω) with
    // D(s) = (ri + Rs) + s (Ls + ri C1 Rs) + s² ri C1 Ls, Rs = R1 + Rн′.
    // |D|² = A² + q ω² + B² ω⁴ is convex in ω², so the level falls through
    // −3 dB once; where q < 0 it rises first.
    const Extended a = X(ri) + X(s.anodeLoadSeen);
    // From here on the units are H, F and Ω, so that angular frequencies come out in radians per
    // second; the stored inductance is in mH and the capacitance in pF.
    const Extended inductance = X(s.leakageInductance) / 1000;
    const Extended capacitance = X(s.capacitance1) * static_cast<Extended>(1e-12);
    const Extended b = X(ri) * capacitance * inductance;
    const Extended e = inductance + X(ri) * capacitance * X(s.anodeLoadSeen);
    // From |a − bω² + jeω|², where the ω² terms collect to e² − 2ab. It turns negative when the
    // resonance is lightly damped.
    const Extended q = e * e - 2 * a * b;
    // The level is down 3 dB where |D|² reaches 2a². The form for q ≥ 0 also holds when the
    // capacitance is 0: then b = 0, q = e² and x = a² ÷ e², which is the cutoff without
    // capacitance, while the other form would divide by zero.
    const Extended root = SquareRoot(q * q + 4 * a * a * b * b);
    // The smaller root of B² x² + q x − A² = 0 taken without cancellation.
    const Extended x = q >= 0 ? 2 * a * a / (q + root) : (root - q) / (2 * b * b);
    // x is ω², so the root over 2π gives Hz, and the 1000 makes it kHz.
    s.highCutoff = Stored(SquareRoot(x) / (2 * kPi) / 1000);
    // With q negative, |D|² first dips to a² − q² ÷ 4b² at ω² = −q ÷ 2b², and the response peaks
    // there. For a = b = e = 1, q is −1, the dip is 0.75 at ω² = 0.5, and the rise is 10 × lg(1 ÷
    // 0.75) = 1.25 dB.
    if (q < 0 && b > 0) {
        const Extended peak = -q / (2 * b * b);
        const Extended lowest = a * a - q * q / (4 * b * b);
        const Figure gain = Stored(10 * Log10(a * a / lowest));
        const Figure frequency = Stored(SquareRoot(peak) / (2 * kPi) / 1000);
        // A rise is recorded with both its height and its frequency, or not at all.
        if (gain.value && frequency.value)
            s.rise = ResponseRise{*gain.value, *frequency.value};
    }
}

} // namespace

// Counts true sections, passing over the parts a tap adds inside one, so a section wound in two
// wires counts once. With no winding named, those of both are counted.
std::size_t InterfaceSections(const std::vector<WoundSection>& sections, std::optional<Winding> of)
{
    return static_cast<std::size_t>(std::count_if(sections.begin(), sections.end(), [&](const WoundSection& section) {
        return !section.continues && (!of || section.winding == *of);
    }));
}

// The written form of the length that WoundFiguresOf computes; the two must be changed together. A
// 57 mm bobbin with 1.5 mm walls gives 57 − 2 × 3.5 = 50 mm.
Formula WindingLengthFormula(const TransformerDesign& d)
{
    return {sym::kWindingLength,
            "{} − 2 × ({} + 2)",
            {{sym::kBobbinLength, d.BobbinLength}, {sym::kBobbinWall, d.BobbinWall}}};
}

WoundFigures WoundFiguresOf(const TransformerDesign& d, const CoreParameters& p, const WoundParameters& w)
{
    const Checked in = CheckedOf(d, p, w);
    WoundFigures s;
    const Formula windingLength = WindingLengthFormula(d);
    const Extended length = static_cast<Extended>(d.BobbinLength) - 2 * (static_cast<Extended>(d.BobbinWall) + 2);
    // Layers are fitted into this length, so it must be above zero; walls that use up the whole
    // bobbin are reported with the formula still attached.
    if (!std::isfinite(d.BobbinLength) || !std::isfinite(d.BobbinWall) || !(length > 0))
        s.windingLength = Missing(RecordValue::WindingLength, windingLength);
    else
        s.windingLength = Stored(length, windingLength);
    for (const Winding winding : kWindings)
        WireOf(s.windings[winding], in, d, winding);
    // Kept apart from screenTap, which is empty both when there is no tap and when its entry was
    // refused; this figure tells the two apart.
    s.screenTapGiven = in.taps[Winding::First];
    // Both calls read the whole turns and wire that WireOf has just set, and LayOut in turn takes
    // each winding's total from the segments they leave.
    PrimarySegments(s, in, d, w.taps);
    SecondarySegments(s, in, d, w.taps);
    LayOut(s, in);
    CopperOf(s, in, d, p);
    CapacitanceOf(s, in);
    HighFrequencyOf(s, in, p);
    return s;
}
