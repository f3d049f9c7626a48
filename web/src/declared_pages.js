// The declared pages, each a tab panel built from its declaration alone: its
// entries with their captions and units on the left, the plot under them
// where the page plots one, its results and verdicts on the right. Every
// page is worked again on every edit of any entry, since a page may read
// another's, and shows only what the core worded.
(function () {
  "use strict";

  const element = OtcalcDom.element;

  const STYLE_ID = "declared-pages-style";
  // The colours the window gives a verdict that does not fit, a figure worked
  // out only roughly, and the frame of a refused entry.
  const STYLE = `
.declared-page { display: grid; grid-template-columns: auto 1fr; gap: 8px; padding: 8px; align-items: start; }
.declared-page .dp-left { display: flex; flex-direction: column; gap: 6px; min-width: 0; }
.declared-page .dp-entries { display: grid; grid-template-columns: auto 100px auto; column-gap: 8px; row-gap: 3px; align-items: center; }
.declared-page .dp-entries input { width: 100px; box-sizing: border-box; border: 1px solid #8f8f9d; padding: 1px 3px; font: inherit; }
.declared-page .dp-entries input.refused { border: 2px solid rgb(255, 0, 0); padding: 0 2px; }
.declared-page .dp-commands { display: flex; gap: 6px; justify-content: flex-end; flex-wrap: wrap; }
.declared-page .dp-commands:empty { display: none; }
.declared-page button { font: inherit; }
.declared-page .dp-plot { min-width: 240px; }
.declared-page .dp-plot svg { display: block; }
.declared-page .dp-right { min-width: 0; }
.declared-page .dp-results { display: grid; grid-template-columns: auto 1fr; column-gap: 12px; row-gap: 3px; align-items: start; }
.declared-page .dp-lines p { margin: 0 0 3px 0; }
.declared-page .dp-value { white-space: pre-wrap; overflow-wrap: anywhere; }
.declared-page .dp-value.alarm { background: rgb(255, 0, 0); }
.declared-page .dp-value.caution { background: rgb(255, 191, 0); }
@media (max-width: 640px) { .declared-page { grid-template-columns: 1fr; } }
`;



  // Sets only what changed: a text set again as it is would be announced
  // again by some screen readers.
  function setText(node, text) {
    if (node.textContent !== text) node.textContent = text;
  }

  function setAttribute(node, name, value) {
    if (node.getAttribute(name) !== value) node.setAttribute(name, value);
  }

  function isShown(node) {
    return node.isConnected && node.getClientRects().length > 0;
  }

  // A field's tooltip and the description a screen reader says after its
  // name: the hint, or the reason it was refused; for an empty field that it
  // is empty, and its greyed text, first.
  function showEntry(field, mark) {
    field.input.classList.toggle("refused", mark.refused);
    if (mark.refused) setAttribute(field.input, "aria-invalid", "true");
    else if (field.input.hasAttribute("aria-invalid")) field.input.removeAttribute("aria-invalid");
    setAttribute(field.input, "placeholder", mark.placeholder);
    setAttribute(field.input, "title", mark.toolTip);
    setText(field.note, field.input.value === "" ? mark.emptyWords : mark.toolTip);
    field.mark = mark;
  }

  function showFigure(row, figure) {
    setText(row.value, figure.text);
    setAttribute(row.value, "aria-label", figure.words);
    setAttribute(row.value, "title", figure.toolTip);
    setText(row.note, figure.toolTip);
    row.value.classList.toggle("alarm", figure.concern === "alarm");
    row.value.classList.toggle("caution", figure.concern === "caution");
  }

  // The results and verdicts are one stop of Tab after the entries; the
  // arrows go from row to row, and F6 goes to them from anywhere on the page.
  function walkResults(section, list, items) {
    if (items.length === 0) return;
    let current = 0;
    items[0].tabIndex = 0;
    const go = (index) => {
      items[current].tabIndex = -1;
      current = Math.max(0, Math.min(items.length - 1, index));
      items[current].tabIndex = 0;
      items[current].focus();
    };
    list.addEventListener("keydown", (event) => {
      const step = { ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10 }[event.key];
      if (step) go(current + step);
      else if (event.key === "Home") go(0);
      else if (event.key === "End") go(items.length - 1);
      else return;
      event.preventDefault();
    });
    list.addEventListener("focusin", (event) => {
      const at = items.indexOf(event.target);
      if (at >= 0 && at !== current) {
        items[current].tabIndex = -1;
        current = at;
        items[current].tabIndex = 0;
      }
    });
    section.addEventListener("keydown", (event) => {
      if (event.key !== "F6" || event.altKey || event.ctrlKey || event.shiftKey) return;
      event.preventDefault();
      items[current].focus();
    });
  }

  function buildPage(declared, plotName, resultsName, onEdit, commands) {
    const key = declared.key;
    // The host's tab panel names the page; this is its content.
    const section = element("div", { class: "declared-page", id: `page-${key}` });
    const left = element("div", { class: "dp-left" }, section);
    const entries = element("div", { class: "dp-entries" }, left);
    const page = { key, title: declared.title, element: section, fields: [], results: [], verdicts: [] };
    for (const row of declared.entries) {
      const id = `${key}-${row.key}`;
      element("label", { for: id }, entries, row.caption);
      const input = element("input", {
        id,
        type: "text",
        autocomplete: "off",
        spellcheck: "false",
        // As long a text as the window's field takes.
        maxlength: "32767",
        "aria-label": row.name,
        "aria-describedby": `${id}-note`,
        placeholder: row.placeholder,
        title: row.hint,
      }, entries);
      element("span", { class: "dp-unit", "aria-hidden": "true" }, entries, row.unit);
      const note = element("span", { id: `${id}-note`, hidden: "" }, entries);
      const field = { input, note, mark: null };
      input.addEventListener("input", () => onEdit(page));
      page.fields.push(field);
    }
    const commandRow = element("div", { class: "dp-commands" }, left);
    for (const command of declared.commands) {
      // A command the page has no dialog for is left out, not shown dead.
      if (!commands[command.key]) continue;
      const button = element("button", { type: "button", id: `${key}-${command.key}` }, commandRow, command.label);
      button.addEventListener("click", () => commands[command.key]());
      page.commands = true;
    }
    if (declared.plotsResponse) {
      const holder = element("div", { class: "dp-plot" }, left);
      page.plot = document.createElementNS("http://www.w3.org/2000/svg", "svg");
      page.plot.id = `${key}-plot`;
      holder.appendChild(page.plot);
      page.plotName = plotName;
      page.plotHolder = holder;
      // The plot keeps its proportions at any width, its texts at the page's size.
      if (typeof ResizeObserver === "function") new ResizeObserver(() => paintPlot(page)).observe(holder);
    }

    const right = element("div", { class: "dp-right" }, section);
    const lines = element("div", { class: "dp-lines" }, right);
    // The results and verdicts are a list a keyboard reaches after the
    // entries, each item said as "caption: figure".
    const results = element("div", { class: "dp-results", role: "list", "aria-label": resultsName }, right);
    page.remark = element("p", { class: "dp-remark", id: `${key}-remark`, hidden: "" }, lines);
    page.notice = element("p", { class: "dp-notice", id: `${key}-notice`, hidden: "" }, lines);
    const addRow = (kind, row, list) => {
      // The caption is left out for a screen reader, which hears it in the
      // value's name.
      element("span", { class: "dp-caption", "aria-hidden": "true" }, results, row.caption);
      const id = `${key}-${kind}-${row.key}`;
      const value = element("div", {
        class: "dp-value",
        id,
        tabindex: "-1",
        role: "listitem",
        "aria-describedby": `${id}-note`,
      }, results);
      const note = element("span", { id: `${id}-note`, hidden: "" }, results);
      list.push({ value, note });
    };
    for (const row of declared.results) addRow("result", row, page.results);
    for (const row of declared.verdicts) addRow("verdict", row, page.verdicts);
    walkResults(section, results, [...page.results, ...page.verdicts].map((row) => row.value));
    return page;
  }

  const PLOT_WIDTH = 240;
  const PLOT_HEIGHT = 190;

  // The curve is drawn again only when its figures or its width change.
  function paintPlot(page) {
    if (!page.view) return;
    const width = Math.max(PLOT_WIDTH, Math.floor(page.plotHolder.clientWidth));
    const plotted = JSON.stringify([page.view.plot, page.view.plotDescription, width]);
    if (page.plotted === plotted) return;
    page.plotted = plotted;
    const height = Math.round((width * PLOT_HEIGHT) / PLOT_WIDTH);
    const fontSize = parseFloat(getComputedStyle(page.plotHolder).fontSize) || undefined;
    OtcalcSvg.paintPlot(page.plot, page.view.plot, page.plotName, page.view.plotDescription, { width, height, fontSize });
    page.plot.setAttribute("width", String(width));
    page.plot.setAttribute("height", String(height));
  }

  function showPage(page, view, say) {
    setText(page.notice, view.notice);
    page.notice.hidden = view.notice === "";
    view.entries.forEach((mark, i) => showEntry(page.fields[i], mark));
    view.results.forEach((figure, i) => showFigure(page.results[i], figure));
    view.verdicts.forEach((figure, i) => showFigure(page.verdicts[i], figure));
    if (page.plot) {
      page.view = view;
      paintPlot(page);
    }
    // Figures change with every key; only a verdict that turns is worth a
    // word, and only while the user is on the page.
    if (view.turnedVerdicts && say && isShown(page.element)) say(view.turnedVerdicts);
  }

  // A line of the window's own above a page's figures, which its view does
  // not replace; hidden while empty.
  function showRemark(page, text) {
    setText(page.remark, text);
    page.remark.hidden = text === "";
  }

  // Builds every declared page into a tab of its own that the host adds, and
  // shows each as the session works it. host: {module, describe (the pages'
  // description, JSON), addPage(title) -> panel, say(text), changed(),
  // commands (optional, by command key: what a page's button does)}.
  function create(host) {
    OtcalcDom.addStyle(STYLE_ID, STYLE);
    const module = host.module;
    const describe = host.describe || module.describePages();
    const description = typeof describe === "string" ? JSON.parse(describe) : describe;
    let pages = [];
    // While a command fills several entries, the line that names what filled
    // them waits until all are in.
    let filling = false;
    const pageOf = (key) => pages.find((p) => p.key === key);
    const keepTexts = (page) =>
      module.setPageEntries(page.key, JSON.stringify(page.fields.map((field) => field.input.value)));
    const workAll = () => {
      const views = JSON.parse(module.workPages());
      views.forEach((view, i) => showPage(pages[i], view, host.say));
      if (filling || typeof module.coreRemark !== "function") return;
      const remark = module.coreRemark();
      for (const page of pages) if (page.commands) showRemark(page, remark);
    };
    const edited = (page) => {
      keepTexts(page);
      workAll();
      if (host.changed) host.changed(page.key);
    };

    // Entries a command fills, each as if typed: the declared pages' here,
    // page 1's through its own field, whose edit the page hears.
    const fill = (entries) => {
      filling = true;
      try {
        for (const entry of entries) {
          const own = pageOf(entry.page);
          const input = document.getElementById(own ? `${entry.page}-${entry.entry}` : `entry-${entry.entry}`);
          if (!input || input.value === entry.text) continue;
          input.value = entry.text;
          if (own) keepTexts(own);
          else input.dispatchEvent(new Event("input", { bubbles: true }));
        }
      } finally {
        filling = false;
      }
      workAll();
      if (host.changed) host.changed();
    };

    let run = {};
    const commands = {};
    if (typeof OtcalcCoreCommands === "object")
      for (const declared of description.pages)
        for (const command of declared.commands) commands[command.key] = () => run[command.key]();
    pages = description.pages.map((declared) =>
      buildPage(declared, description.plotName, description.resultsListName, edited, commands)
    );
    for (const page of pages) host.addPage(page.title).appendChild(page.element);
    if (typeof OtcalcCoreCommands === "object") run = OtcalcCoreCommands.create(host, { fill });

    // The fields take the session's texts, as after Open or New, and every
    // page is worked again.
    const refresh = () => {
      const texts = JSON.parse(module.pageTexts());
      for (const page of pages) {
        const own = texts[page.key] || [];
        page.fields.forEach((field, i) => {
          const text = own[i] || "";
          if (field.input.value !== text) field.input.value = text;
        });
      }
      workAll();
    };
    refresh();
    return { refresh };
  }

  // The pages as sections of their own in the container, for the page to put
  // on its tabs: {panels: [{key, title, element}], refresh()}.
  function buildDeclaredPages(container, describeJson, module, options) {
    const settings = options || {};
    const panels = [];
    const handle = create({
      module,
      describe: describeJson,
      addPage: (title) => {
        const element = document.createElement("section");
        container.appendChild(element);
        panels.push({ title, element });
        return element;
      },
      say: settings.say,
      changed: settings.onEdited,
      notice: settings.showNotice,
    });
    return { panels, refresh: handle.refresh };
  }

  globalThis.buildDeclaredPages = buildDeclaredPages;
  globalThis.OtcalcDeclaredPages = { create };
})();
