// "Сердечник…" fills the core's entries from a catalogue core at a stack;
// "Подобрать сердечник…" first works the design through every catalogue core
// and lists those it works on. Both are buttons on the page of the core, each
// opening its dialog; every word comes from the module.
(function () {
  "use strict";

  const element = OtcalcDom.element;

  const STYLE_ID = "core-commands-style";
  const STYLE = `
dialog.core-dialog { max-width: min(95vw, 1100px); }
dialog.core-dialog .cd-list { max-height: 50vh; overflow: auto; border: 1px solid #8f8f9d; }
dialog.core-dialog table { border-collapse: collapse; width: 100%; }
dialog.core-dialog th, dialog.core-dialog td { padding: 1px 8px; text-align: left; white-space: nowrap; }
dialog.core-dialog td.cd-figure, dialog.core-dialog th.cd-figure { text-align: right; }
dialog.core-dialog tr[aria-selected="true"] { background: #308cc6; color: #fff; }
dialog.core-dialog fieldset { margin: 8px 0; display: flex; flex-wrap: wrap; gap: 4px 12px; align-items: center; }
dialog.core-dialog input.refused { border: 2px solid rgb(255, 0, 0); }
dialog.core-dialog .cd-buttons { display: flex; justify-content: flex-end; gap: 6px; margin-top: 8px; }
`;



  // A list of rows to choose one from, each said as one sentence; the first
  // column names the row, the figures after it read best aligned right.
  function choiceList(parent, id, name, columns, rows, figuresFrom, onChoose, onPick) {
    const holder = element("div", { class: "cd-list" }, parent);
    const table = element("table", { role: "listbox", id, "aria-label": name }, holder);
    const head = element("thead", { "aria-hidden": "true" }, table);
    const headRow = element("tr", {}, head);
    columns.forEach((column, i) =>
      element("th", i >= figuresFrom ? { class: "cd-figure" } : {}, headRow, column)
    );
    const body = element("tbody", {}, table);
    const items = rows.map((row, index) => {
      const item = element("tr", { role: "option", "aria-label": row.words, tabindex: "-1", id: `${id}-${index}` }, body);
      row.cells.forEach((cell, i) => element("td", i >= figuresFrom ? { class: "cd-figure" } : {}, item, cell));
      item.addEventListener("click", () => select(index));
      item.addEventListener("dblclick", () => onChoose(index));
      return item;
    });
    let current = -1;
    const select = (index, focus = true) => {
      if (index < 0 || index >= items.length) return;
      if (current >= 0) {
        items[current].setAttribute("aria-selected", "false");
        items[current].tabIndex = -1;
      }
      current = index;
      items[index].setAttribute("aria-selected", "true");
      items[index].tabIndex = 0;
      items[index].scrollIntoView({ block: "nearest" });
      if (focus) items[index].focus();
      if (onPick) onPick(index);
    };
    table.addEventListener("keydown", (event) => {
      const step = { ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10 }[event.key];
      if (step) select(Math.max(0, Math.min(items.length - 1, current + step)));
      else if (event.key === "Home") select(0);
      else if (event.key === "End") select(items.length - 1);
      else if (event.key === "Enter") onChoose(current);
      else return;
      event.preventDefault();
      event.stopPropagation();
    });
    items.forEach((item) => item.setAttribute("aria-selected", "false"));
    if (items.length > 0) select(0, false);
    return { holder, focus: () => items[current] && items[current].focus(), current: () => current };
  }

  function dialogWith(title) {
    OtcalcDom.addStyle(STYLE_ID, STYLE);
    const dialog = element("dialog", { class: "core-dialog", "aria-label": title }, document.body);
    element("h2", {}, dialog, title);
    dialog.addEventListener("close", () => dialog.remove());
    // Enter in the dialog is its own, not the page's.
    dialog.addEventListener("keydown", (event) => event.stopPropagation());
    return dialog;
  }

  function buttonRow(dialog, buttons, onFill, showFill) {
    const row = element("div", { class: "cd-buttons" }, dialog);
    const fill = element("button", { type: "button" }, row, buttons.fill);
    fill.hidden = !showFill;
    fill.addEventListener("click", onFill);
    const cancel = element("button", { type: "button" }, row, showFill ? buttons.cancel : buttons.close);
    cancel.addEventListener("click", () => dialog.close());
    return { fill, cancel };
  }

  // The commands of the core's page, working on the declared pages' handle.
  // host: the declared pages' host ({module, say, notice}).
  function create(host, pages) {
    const module = host.module;

    const applyFill = (filled) => {
      pages.fill(filled.entries);
      if (host.say) host.say(filled.notice);
    };

    function openCatalogue() {
      const words = JSON.parse(module.catalogueDialog());
      const dialog = dialogWith(words.title);
      const laminations = words.laminations;
      const stacks = element("fieldset", {}, dialog);
      element("legend", {}, stacks, words.stackCaption);
      const usual = laminations[0].stacks.map((_, i) => {
        const label = element("label", {}, stacks);
        const radio = element("input", { type: "radio", name: "catalogue-stack", id: `catalogue-stack-${i}` }, label);
        const text = element("span", {}, label);
        radio.checked = i === 0;
        return { radio, text };
      });
      const otherLabel = element("label", {}, stacks);
      const other = element("input", { type: "radio", name: "catalogue-stack", id: "catalogue-stack-typed" }, otherLabel);
      otherLabel.append(words.otherStack);
      const typed = element("input", {
        type: "text",
        id: "catalogue-typed-stack",
        "aria-label": words.stackName,
        size: "7",
        autocomplete: "off",
      }, stacks);
      element("span", { "aria-hidden": "true" }, stacks, words.stackUnit);
      // Typing a stack is choosing it.
      typed.addEventListener("input", () => {
        other.checked = true;
      });
      const refusal = element("p", { role: "alert", hidden: "" }, dialog);
      const showStacks = (index) =>
        laminations[index].stacks.forEach((text, i) => {
          usual[i].text.textContent = text;
        });
      const fill = () => {
        const index = list.current();
        if (index < 0) return;
        const chosen = usual.findIndex((u) => u.radio.checked);
        const filled = JSON.parse(module.fillFromCatalogue(laminations[index].index, chosen, typed.value));
        if (filled.refused !== undefined) {
          typed.classList.add("refused");
          typed.title = filled.refused;
          refusal.textContent = filled.refused;
          refusal.hidden = false;
          typed.focus();
          return;
        }
        dialog.close();
        applyFill(filled);
      };
      const list = choiceList(dialog, "catalogue-laminations", words.listName, words.columns, laminations, words.columns.length, fill, showStacks);
      dialog.insertBefore(list.holder, stacks);
      showStacks(0);
      buttonRow(dialog, words.buttons, fill, true);
      dialog.showModal();
      list.focus();
    }

    function openAdviser() {
      const advice = JSON.parse(module.adviseCore());
      if (advice.notice !== undefined) {
        if (host.notice) host.notice(advice.notice);
        return;
      }
      const dialog = dialogWith(advice.title);
      const any = advice.rows.length > 0;
      const fill = () => {
        const index = list ? list.current() : -1;
        if (index < 0) return;
        const filled = JSON.parse(module.fillFromAdvice(index));
        dialog.close();
        if (filled.refused === undefined) applyFill(filled);
      };
      let list = null;
      if (any) list = choiceList(dialog, "adviser-cores", advice.listName, advice.columns, advice.rows, 1, fill);
      else {
        const why = element("p", { id: "adviser-why-none" }, dialog, advice.whyNone);
        dialog.setAttribute("aria-describedby", why.id);
      }
      const buttons = buttonRow(dialog, advice.buttons, fill, any);
      dialog.showModal();
      if (list) list.focus();
      else buttons.cancel.focus();
    }

    return { CoreFromCatalogue: openCatalogue, CoreAdviser: openAdviser };
  }

  globalThis.OtcalcCoreCommands = { create };
})();
