// The declared pages and the winding sheet as the browser's module gives
// them: the worked example's figures as the core's own tests have them, a
// refused entry's mark and the sheet's lines.
// Usage: node declared_pages_test.mjs <otcalc_module.js>
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import path from "node:path";
import test from "node:test";

const require = createRequire(import.meta.url);
const createOtcalc = require(path.resolve(process.argv[2]));

// The worked example: 5 W into 8 Ω from a 5 kΩ anode load on a 10 cm² core,
// page 1's texts by entry key, written with a comma.
const PAGE_ONE = {
  OutputPower: "5",
  LoadResistance: "8",
  AnodeLoadResistance: "5000",
  CoreArea: "10",
  LowestFrequency: "30",
  AnodeCurrent: "0,06",
  BobbinLength: "50",
  BobbinWall: "1,5",
  LayerInsulation: "0,05",
  WindowHeight: "15",
};
// The core's page: the gap and the stack left empty, solid steel.
const CORE = {
  TongueWidth: "25",
  MagneticPathLength: "150",
  Permeability: "1000",
  MaxFluxDensity: "1,2",
  ValveResistance: "1500",
  InterWindingInsulation: "0,1",
  Interfaces: "1",
  StackingFactor: "1",
};

// A text written with a comma, in the given decimal symbol: only a comma
// between digits is a decimal one.
function inSymbol(text, separator) {
  return text.replace(/(\d),(\d)/g, `$1${separator}$2`);
}

async function opened(separator) {
  const module = await createOtcalc();
  module.useDecimalSymbol(separator);
  const pages = JSON.parse(module.describePages()).pages;
  const page = (key) => pages.find((p) => p.key === key);
  const setPage = (key, texts) =>
    assert.ok(
      module.setPageEntries(key, JSON.stringify(page(key).entries.map((e) => inSymbol(texts[e.key] || "", separator))))
    );
  const calculate = () => {
    JSON.parse(module.describe()).entries.forEach((entry, row) =>
      module.setEntryText(row, inSymbol(PAGE_ONE[entry.key], separator))
    );
    return JSON.parse(module.calculate());
  };
  const views = () => {
    const worked = JSON.parse(module.workPages());
    const byKey = {};
    pages.forEach((declared, i) => {
      const view = worked[i];
      const row = (rows, list, key) => list[rows.findIndex((r) => r.key === key)];
      byKey[declared.key] = Object.assign(view, {
        result: (key) => row(declared.results, view.results, key),
        verdict: (key) => row(declared.verdicts, view.verdicts, key),
        entry: (key) => row(declared.entries, view.entries, key),
      });
    });
    return byKey;
  };
  return { module, page, setPage, calculate, views };
}

const CORE_RESULTS = [
  ["AcFlux", "0,531 Тл"],
  ["DcFlux", "0,669 Тл"],
  ["Gap", "0,281 мм"],
  ["Spacer", "0,141 мм"],
  ["Inductance1", "15,6 Гн"],
  ["LowCutoff", "12,9 Гц"],
];
const WINDING_RESULTS = [
  ["Wire1", "0,200 мм, в изоляции 0,239 мм"],
  ["TurnsPerLayer1", "171"],
  ["Layers1", "14 (13 по 171 + 13 вит.)"],
  ["Build1", "4,17 мм"],
  ["Wire2", "0,630 мм, в изоляции 0,704 мм"],
  ["TurnsPerLayer2", "58"],
  ["Layers2", "2 (1 по 58 + 40 вит.)"],
  ["Build2", "1,53 мм"],
  ["ColdResistance1", "190 Ом"],
  ["ColdResistance2", "0,941 Ом"],
  ["Resistance1", "228 Ом"],
  ["Resistance2", "1,13 Ом"],
  ["Drop1", "13,7 В"],
  ["AnodeLoadSeen", "4940 Ом"],
  ["Efficiency", "83,6 %"],
  ["CopperLoss", "0,777 дБ"],
  ["LeakageInductance", "48,0 мГн"],
  ["Capacitance1", "171 пФ"],
  ["HighCutoff", "21,5 кГц"],
  ["CopperMass", "0,144 кг"],
];

for (const separator of [",", "."]) {
  test(`worked example's pages in the decimal symbol ${separator}`, async () => {
    const { setPage, calculate, views } = await opened(separator);
    setPage("core", CORE);
    assert.equal(views().core.notice, "Сначала выполните расчет на странице «Расчет».");
    assert.equal(calculate().designComplete, true);

    const { core, winding } = views();
    assert.equal(core.notice, "");
    for (const [key, text] of CORE_RESULTS) assert.equal(core.result(key).text, inSymbol(text, separator), key);
    assert.equal(core.verdict("Core").text, "Не насыщается");
    assert.deepEqual(core.verdict("Inductance"), {
      text: "Достаточна",
      toolTip: inSymbol("fн = 12,9 Гц не выше f = 30 Гц", separator),
      concern: "none",
      words: "Индуктивность: Достаточна",
    });
    assert.equal(core.plot, null);

    assert.equal(winding.notice, "");
    for (const [key, text] of WINDING_RESULTS) assert.equal(winding.result(key).text, inSymbol(text, separator), key);
    assert.equal(winding.verdict("FitTogether").text, inSymbol("Поместятся: 7,30 мм из 15 мм: 49 %", separator));
    for (const verdict of winding.verdicts) assert.equal(verdict.concern, "none");
    assert.ok(winding.entries.every((mark) => !mark.refused));
    // The plot's marks at the cutoffs and the lowest frequency, as the description names them.
    assert.deepEqual(
      winding.plot.marks.map((mark) => [mark.text, mark.place]),
      [
        [inSymbol("fн = 12,9 Гц", separator), "within"],
        ["f = 30 Гц", "within"],
        [inSymbol("fв = 21,5 кГц", separator), "within"],
      ]
    );
    assert.equal(
      winding.plotDescription,
      inSymbol("Нижняя частота −3 дБ: 12,9 Гц, верхняя частота −3 дБ: 21,5 кГц", separator)
    );
  });
}

test("a refused entry is marked with its reason, which the figures resting on it repeat", async () => {
  const { setPage, calculate, views } = await opened(",");
  calculate();
  setPage("core", Object.assign({}, CORE, { ValveResistance: "0" }));
  const { core } = views();
  const mark = core.entry("ValveResistance");
  assert.equal(mark.refused, true);
  assert.equal(mark.reason, "Должно быть от 10 Ом до 10 МОм");
  assert.equal(mark.toolTip, mark.reason);
  assert.equal(
    core.result("LowCutoff").toolTip,
    "Внутреннее сопротивление лампы не принято: должно быть от 10 Ом до 10 МОм"
  );
  assert.equal(core.result("Gap").text, "0,281 мм");
  // An entry that is not refused keeps its hint; an empty one says so first.
  const given = core.entry("TongueWidth");
  assert.equal(given.refused, false);
  assert.ok(given.toolTip.length > 0);
  assert.ok(core.entry("GivenGap").emptyWords.startsWith("пусто"));
});

test("page 1 changed since the calculation keeps the figures under a notice, and a turned verdict is told once", async () => {
  const { module, setPage, calculate, views } = await opened(",");
  setPage("core", CORE);
  calculate();
  views();
  // The least incremental permeability accepted: far too little inductance.
  setPage("core", Object.assign({}, CORE, { Permeability: "10" }));
  const poorSteel = views().core;
  assert.equal(poorSteel.verdict("Inductance").concern, "alarm");
  assert.equal(poorSteel.turnedVerdicts, "Индуктивность: Мала для 30 Гц.");
  assert.equal(views().core.turnedVerdicts, "");

  module.setEntryText(0, "6");
  const changed = views().core;
  assert.equal(changed.notice, "Данные на странице «Расчет» изменены: нажмите «Рассчитать»");
  assert.equal(changed.result("AcFlux").text, "0,531 Тл");
});

test("the winding sheet: its lines in the order they are wound, or the notice without a calculation", async () => {
  const { module, setPage, calculate } = await opened(",");
  assert.deepEqual(JSON.parse(module.windingSheet("", 2026, 3, 7)), {
    notice: "Сначала выполните расчет: лист намотки составляется по последнему полному расчету.",
  });
  setPage("core", CORE);
  calculate();
  const sheet = JSON.parse(module.windingSheet("Усилитель 6П14П.otcalc", 2026, 3, 7));
  assert.equal(sheet.title, "Лист намотки: Усилитель 6П14П");
  assert.equal(sheet.date, "Дата: 07.03.2026");
  assert.match(sheet.footer, /^Составлено программой otcalc \d+\.\d+\.\d+$/);
  const printed = [sheet.entries, ...sheet.winding, sheet.core, sheet.expected, sheet.verdicts].flatMap((section) =>
    section.lines.map((line) => `${line.caption}: ${line.text}`)
  );
  let from = 0;
  for (const line of [
    "Анодный ток: 0,06 А",
    "Витков намотать: 2236",
    "Провод купить: 0,200 мм (R20), AWG 32 (0,202 мм)",
    "Слоёв: 14",
    "Высота намотки: 4,17 мм",
    "Изоляция между обмотками: 0,1 мм",
    "Витков намотать: 98",
    "Провод купить: 0,630 мм (R20), AWG 22 (0,644 мм)",
    "Последний слой: 40 вит.",
    "Прокладка (вырезать): 0,141 мм",
    "Индуктивность 1 об-ки L1: 15,6 Гн",
    "Верхняя частота −3 дБ fв: 21,5 кГц",
    "«Намотка»: Обе обмотки: Поместятся: 7,30 мм из 15 мм: 49 %",
  ]) {
    const at = printed.indexOf(line, from);
    assert.notEqual(at, -1, line);
    from = at + 1;
  }
  assert.equal(sheet.sketch.drawn, true);
  assert.deepEqual(
    sheet.sketch.legend.map((line) => line.text),
    ["Каркас: 10 %", "Обм. 1: 28 %", "Обм. 2: 11 %", "Всего: 49 %"]
  );
  assert.equal(sheet.plotCaption, "Нижняя частота −3 дБ: 12,9 Гц, верхняя частота −3 дБ: 21,5 кГц");
});

test("a catalogue core fills its entries and is named while they stand as it filled them", async () => {
  const { module, setPage, calculate } = await opened(",");
  calculate();
  const catalogue = JSON.parse(module.catalogueDialog());
  const ei100 = catalogue.laminations.find((l) => l.cells[0] === "EI-100");
  assert.deepEqual(ei100.stacks, ["a = 25,4 мм", "1,25a = 31,75 мм", "1,5a = 38,1 мм", "2a = 50,8 мм"]);
  assert.match(JSON.parse(module.fillFromCatalogue(ei100.index, -1, "")).refused, /должно быть/);

  const filled = JSON.parse(module.fillFromCatalogue(ei100.index, 0, ""));
  assert.equal(filled.notice, "Заполнено по сердечнику EI-100, набор 25,4 мм");
  assert.deepEqual(
    filled.entries.map((e) => `${e.page} ${e.entry} ${e.text}`),
    [
      "entries CoreArea 6,129",
      "entries BobbinLength 37,1",
      "entries BobbinWall 1",
      "entries WindowHeight 12,7",
      "core TongueWidth 25,4",
      "core Stack 25,4",
      "core MagneticPathLength 141,5",
    ]
  );
  const pageOne = JSON.parse(module.describe()).entries.map((e) => e.key);
  const core = Object.assign({}, CORE);
  for (const e of filled.entries)
    if (e.page === "core") core[e.entry] = e.text;
    else module.setEntryText(pageOne.indexOf(e.entry), e.text);
  setPage("core", core);
  assert.equal(module.coreRemark(), filled.notice);
  assert.equal(JSON.parse(module.calculate()).designComplete, true);
  const sheetCore = () => JSON.parse(module.windingSheet("", 2026, 3, 7)).core.lines[0];
  assert.equal(sheetCore().text, "EI-100, набор 25,4 мм");

  setPage("core", Object.assign(core, { Stack: "26" }));
  assert.equal(module.coreRemark(), "");
  assert.notEqual(sheetCore().text, "EI-100, набор 25,4 мм");
});

test("the adviser asks for page 1's numbers before it searches", async () => {
  const { module, setPage, calculate } = await opened(",");
  assert.deepEqual(JSON.parse(module.adviseCore()), {
    notice: "Для подбора нужно число в поле «Выходная мощность» на странице «Расчет»",
  });
  setPage("core", CORE);
  calculate();
  const advice = JSON.parse(module.adviseCore());
  assert.ok(advice.rows.length > 0, advice.whyNone);
  assert.equal(advice.rows[0].cells.length, advice.columns.length);
});
