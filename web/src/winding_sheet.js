// The winding sheet as one printed A4 page: laid out in millimetres within
// 15 mm margins, as the desktop prints it, its texts shrinking as far as they
// stay legible until the whole sheet fits the paper. It waits hidden in the
// document; while it is being printed it is all the paper shows.
(function () {
  "use strict";

  // An element of the sheet with its class.
  const element = (name, className, parent, text) =>
    OtcalcDom.element(name, className ? { class: className } : {}, parent, text);

  const SHEET_ID = "winding-sheet";
  // The body's mark while the sheet is printed; the report's print has its own.
  const PRINTING = "sheet";
  const PAGE_STYLE_ID = "winding-sheet-page";
  const PAPER_WIDTH = 210;
  const A4_HEIGHT = 297;
  // A hair short of the paper, so that rounding never spills onto a second page.
  const PAPER_HEIGHT = 296;
  const MARGIN = 15;
  const COLUMN_GAP = 6;
  const FIGURE_HEIGHT = 55;
  const PIXELS_PER_MM = 96 / 25.4;
  // Text heights tried in turn, in mm: 8.5 points down to 6.
  const TEXT_HEIGHTS = [3.0, 2.8, 2.6, 2.4, 2.2, 2.1];

  const STYLE_ID = "winding-sheet-style";
  const STYLE = `
/* Laid out, to be measured, but neither seen nor scrolled to on screen. */
#${SHEET_ID} { position: fixed; left: 0; top: 0; visibility: hidden; pointer-events: none; z-index: -1; }
#${SHEET_ID} .ws-page { position: relative; box-sizing: border-box; width: ${PAPER_WIDTH}mm; height: ${PAPER_HEIGHT}mm;
  padding: ${MARGIN}mm; overflow: hidden; background: #fff; color: #000; font-family: sans-serif; line-height: 1.2; }
#${SHEET_ID} .ws-content { display: flow-root; }
#${SHEET_ID} .ws-head { display: flex; gap: ${COLUMN_GAP}mm; align-items: flex-start; margin-bottom: 1em; }
#${SHEET_ID} .ws-title { flex: 1; margin: 0; font-size: 1.5em; font-weight: bold; overflow-wrap: anywhere; }
#${SHEET_ID} .ws-date { font-size: 1.5em; font-weight: bold; white-space: nowrap; }
#${SHEET_ID} .ws-section { margin-bottom: 0.6em; }
#${SHEET_ID} .ws-heading { margin: 0 0 0.3em 0; font-size: 1.1em; font-weight: bold; border-bottom: 0.2mm solid #000;
  overflow-wrap: anywhere; }
#${SHEET_ID} .ws-columns, #${SHEET_ID} .ws-halves { display: flex; gap: ${COLUMN_GAP}mm; align-items: flex-start; }
#${SHEET_ID} .ws-columns > *, #${SHEET_ID} .ws-halves > * { flex: 1 1 0; min-width: 0; }
#${SHEET_ID} .ws-line { display: flex; column-gap: 2mm; margin-bottom: 0.15em; }
#${SHEET_ID} .ws-caption { flex: 0 0 calc((100% - 2mm) * 0.45); overflow-wrap: anywhere; }
#${SHEET_ID} .ws-cell { flex: 1 1 0; min-width: 0; display: flex; flex-wrap: wrap; column-gap: 2mm; align-items: baseline; }
#${SHEET_ID} .ws-text { font-weight: bold; overflow-wrap: anywhere; }
#${SHEET_ID} .ws-note, #${SHEET_ID} .ws-footer, #${SHEET_ID} .ws-figure-caption { color: rgb(85, 85, 85); font-size: 0.85em; }
#${SHEET_ID} .ws-figure svg { display: block; width: 100%; height: ${FIGURE_HEIGHT}mm; }
#${SHEET_ID} .ws-footer { position: absolute; left: ${MARGIN}mm; right: ${MARGIN}mm; bottom: ${MARGIN - 1}mm; }
@media print {
  body[data-printing="${PRINTING}"] > *:not(#${SHEET_ID}) { display: none !important; }
  body[data-printing="${PRINTING}"] { margin: 0; padding: 0; background: #fff; }
  body[data-printing="${PRINTING}"] #${SHEET_ID} { position: static; visibility: visible; }
}
`;



  function line(sheetLine, parent) {
    const row = element("div", "ws-line", parent);
    element("div", "ws-caption", row, sheetLine.caption);
    const cell = element("div", "ws-cell", row);
    element("span", "ws-text", cell, sheetLine.text);
    if (sheetLine.note) element("span", "ws-note", cell, sheetLine.note);
  }

  // The section's lines in as many columns side by side as asked, filled down
  // one column before the next.
  function section(sheetSection, parent, columns) {
    const block = element("div", "ws-section", parent);
    element("h2", "ws-heading", block, sheetSection.title);
    const count = columns || 1;
    const holder = count > 1 ? element("div", "ws-columns", block) : block;
    const perColumn = Math.ceil(sheetSection.lines.length / count);
    for (let column = 0; column < count; ++column) {
      const into = count > 1 ? element("div", "", holder) : holder;
      for (const sheetLine of sheetSection.lines.slice(column * perColumn, (column + 1) * perColumn)) line(sheetLine, into);
    }
    return block;
  }

  // A drawing of the desktop's painters, in the screen pixels they count,
  // scaled to the figure's room on the paper.
  function figure(heading, caption, parent, textMm, draw) {
    const block = element("div", "ws-section ws-figure", parent);
    element("h2", "ws-heading", block, heading);
    const holder = element("div", "", block);
    const widthMm = (PAPER_WIDTH - 2 * MARGIN - COLUMN_GAP) / 2;
    const width = widthMm * PIXELS_PER_MM;
    const height = FIGURE_HEIGHT * PIXELS_PER_MM;
    const svg = OtcalcSvg.newDrawing(holder, width, height, heading, "");
    svg.setAttribute("font-size", String(textMm * PIXELS_PER_MM));
    draw(svg, { left: 0, top: 0, width, height }, textMm * PIXELS_PER_MM);
    if (caption) element("div", "ws-figure-caption", block, caption);
  }

  function layOut(sheet, textMm) {
    const page = element("div", "ws-page");
    page.style.fontSize = `${textMm}mm`;
    const content = element("div", "ws-content", page);
    const head = element("div", "ws-head", content);
    element("h1", "ws-title", head, sheet.title);
    element("div", "ws-date", head, sheet.date);
    section(sheet.entries, content, 2);
    for (const winding of sheet.winding) section(winding, content);
    const halves = element("div", "ws-halves", content);
    section(sheet.core, halves);
    section(sheet.expected, halves);
    section(sheet.verdicts, content);
    const figures = element("div", "ws-halves", content);
    figure(sheet.sketchHeading, "", figures, textMm, (svg, area) =>
      OtcalcSvg.drawWindowSketch(svg, area, sheet.sketch, "#000")
    );
    figure(sheet.plotHeading, sheet.plotCaption, figures, textMm, (svg, area, fontSize) => {
      if (sheet.plot) OtcalcSvg.drawFrequencyPlot(svg, area, sheet.plot, OtcalcSvg.PLOT_PRINT_COLOURS, fontSize);
    });
    const footer = element("div", "ws-footer", page, sheet.footer);
    return { page, content, footer };
  }

  // Whether the content ends above the footer's line and the space the
  // desktop keeps over it.
  function fits(laid, textMm) {
    const contentMm = laid.content.getBoundingClientRect().height / PIXELS_PER_MM;
    const footerMm = laid.footer.getBoundingClientRect().height / PIXELS_PER_MM + textMm;
    return MARGIN + contentMm <= A4_HEIGHT - MARGIN - footerMm;
  }

  function sheetHolder() {
    let holder = document.getElementById(SHEET_ID);
    if (!holder) {
      holder = element("div", "", document.body);
      holder.id = SHEET_ID;
      holder.setAttribute("aria-hidden", "true");
    }
    return holder;
  }

  let titleBefore = "";

  function today() {
    const now = new Date();
    return [now.getFullYear(), now.getMonth() + 1, now.getDate()];
  }

  // Lays the sheet of the last complete calculation out for printing, the
  // largest text at which it fits, the smallest where none does, and marks
  // the body so that a print shows the sheet alone; says why not, and
  // returns false, when there is no calculation to make it of.
  // host: {module, designName() (the design's file name, empty when it has
  // none; the module's own by default), notice(text) (the notice box), date
  // (optional [year, month, day]; today by default)}.
  function show(host) {
    const [year, month, day] = host.date || today();
    const module = host.module;
    let name = "";
    if (host.designName) name = host.designName();
    else if (typeof module.designName === "function") name = module.designName();
    const sheet = JSON.parse(module.windingSheet(name, year, month, day));
    if (sheet.notice !== undefined) {
      if (host.notice) host.notice(sheet.notice);
      return false;
    }
    OtcalcDom.addStyle(STYLE_ID, STYLE);
    const holder = sheetHolder();
    for (const textMm of TEXT_HEIGHTS) {
      const laid = layOut(sheet, textMm);
      holder.replaceChildren(laid.page);
      if (fits(laid, textMm)) break;
    }
    if (!document.getElementById(PAGE_STYLE_ID)) {
      // The paper's own size and no margin of the browser's: the sheet keeps
      // its margins itself. Only while the sheet is printed, so that another
      // print keeps the browser's page.
      const pageStyle = element("style", "", document.head, "@page { size: A4 portrait; margin: 0; }");
      pageStyle.id = PAGE_STYLE_ID;
    }
    // The print's name, and a PDF's, is the sheet's title, as the desktop names the PDF.
    if (document.body.dataset.printing !== PRINTING) titleBefore = document.title;
    document.title = sheet.title;
    document.body.dataset.printing = PRINTING;
    return true;
  }

  function hide() {
    if (document.body.dataset.printing === PRINTING) {
      delete document.body.dataset.printing;
      document.title = titleBefore;
    }
    const pageStyle = document.getElementById(PAGE_STYLE_ID);
    if (pageStyle) pageStyle.remove();
  }

  // The menu's command: the browser's print of the sheet, whose dialog prints
  // to paper or to a PDF file.
  function open(host) {
    if (!show(host)) return false;
    window.addEventListener("afterprint", hide, { once: true });
    window.print();
    return true;
  }

  // The same, given the module, the design's file name and the notice box.
  const hostOf = (module, options) => ({
    module,
    designName: () => (options && options.name) || "",
    notice: options && options.showNotice,
  });

  globalThis.printWindingSheet = (module, options) => open(hostOf(module, options));
  globalThis.showWindingSheet = (module, options) => show(hostOf(module, options));
  globalThis.OtcalcWindingSheet = { open, show, hide };
})();
