'use strict';

// The calculator's window in the page: the menu, the tabs, page 1 with its
// entries, results, verdicts and sketch, page 2 with the report, and the
// boxes. Every word and figure comes from the module; this only lays them
// out, waits for the user where the window waits, and offers files.
const OtcalcApp = (() => {
  const byId = (id) => document.getElementById(id);

  // Page 1's places, in the window's pixels: the entry grid and the result
  // column start at these and step down by their pitch.
  const kEntryRows = { top: 16, fieldTop: 8, pitch: 24, caption: 0, field: 176, unit: 304 };
  const kResultRows = { top: 16, pitch: 16, caption: 352, value: 536 };
  // Browsers keep these keys for themselves, so the page never sees them.
  const kBrowserShortcuts = new Set(['Ctrl+N', 'Ctrl+Q', 'Ctrl+W', 'Ctrl+T']);

  let module = null;
  let words = null;
  let declaredPages = null;
  // A command in progress; another waits until it ends, as the window's
  // modal boxes make it wait.
  let busy = false;
  const fields = [];
  const values = [];
  const tabs = [];

  // The boxes --------------------------------------------------------------

  const kIcons = {
    error:
      '<svg viewBox="0 0 32 32"><circle cx="16" cy="16" r="15" fill="#d00"/>' +
      '<path d="M10 10l12 12M22 10l-12 12" stroke="#fff" stroke-width="3.5"/></svg>',
    information:
      '<svg viewBox="0 0 32 32"><circle cx="16" cy="16" r="15" fill="#1e64c8"/>' +
      '<rect x="14" y="13" width="4" height="11" fill="#fff"/><circle cx="16" cy="8.5" r="2.3" fill="#fff"/></svg>',
    question:
      '<svg viewBox="0 0 32 32"><path d="M16 2l15 27H1z" fill="#f2c200"/>' +
      '<rect x="14.3" y="11" width="3.4" height="10" fill="#000"/><rect x="14.3" y="23" width="3.4" height="3.4"/></svg>',
  };

  // Shows a modal box and resolves, once it is closed, with the value of the
  // button pressed; Esc gives the value of the last button. Boxes come one at
  // a time, in the order they were asked for.
  let boxQueue = Promise.resolve();
  function showBox({ title, text, icon = '', buttons = [{ text: 'OK', value: 'ok' }] }) {
    const shown = boxQueue.then(
      () =>
        new Promise((resolve) => {
          const box = byId('box');
          const cameFrom = document.activeElement;
          byId('box-title').textContent = title;
          byId('box-text').textContent = text;
          byId('box-icon').innerHTML = kIcons[icon] || '';
          const row = byId('box-buttons');
          row.replaceChildren();
          let first = null;
          for (const b of buttons) {
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = b.text;
            button.addEventListener('click', () => box.close(b.value));
            row.append(button);
            first = first || button;
          }
          const escape = buttons[buttons.length - 1].value;
          const onCancel = (event) => {
            event.preventDefault();
            box.close(escape);
          };
          box.addEventListener('cancel', onCancel);
          box.addEventListener(
            'close',
            () => {
              box.removeEventListener('cancel', onCancel);
              if (cameFrom && cameFrom.isConnected && cameFrom !== document.body) cameFrom.focus();
              resolve(box.returnValue);
            },
            { once: true },
          );
          box.returnValue = escape;
          box.showModal();
          first.focus();
        }),
    );
    boxQueue = shown.catch(() => {});
    return shown;
  }

  const showNotice = (text) => showBox({ title: words.applicationTitle, text });
  const showError = (text) => showBox({ title: words.applicationTitle, text, icon: 'error' });

  // Said once to a screen reader, in the live region.
  function say(text) {
    const spoken = byId('spoken');
    spoken.textContent = '';
    // A region read again needs a change it can see.
    requestAnimationFrame(() => {
      spoken.textContent = text;
    });
  }

  // The decimal symbol --------------------------------------------------------

  function languageDecimalSymbol() {
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((p) => p.type === 'decimal');
      return decimal ? decimal.value : '.';
    } catch {
      return '.';
    }
  }

  function readDecimalSymbol() {
    module.useDecimalSymbol(languageDecimalSymbol());
    words = JSON.parse(module.describe());
    words.entries.forEach((entry, i) => {
      if (!fields[i].classList.contains('refused')) fields[i].title = entry.toolTip;
    });
    if (declaredPages) declaredPages.refresh();
  }

  // Page 1 -----------------------------------------------------------------------

  function placed(element, left, top) {
    element.classList.add('at');
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    return element;
  }

  function label(text, tag = 'span') {
    const element = document.createElement(tag);
    element.textContent = text;
    return element;
  }

  function buildPageOne() {
    const entries = byId('entries');
    words.entries.forEach((entry, i) => {
      const top = kEntryRows.top + kEntryRows.pitch * i;
      const field = document.createElement('input');
      field.type = 'text';
      field.id = `entry-${entry.key}`;
      field.autocomplete = 'off';
      field.spellcheck = false;
      field.title = entry.toolTip;
      field.setAttribute('aria-label', entry.name);
      field.addEventListener('input', () => {
        // Editing a refused entry takes back what its mark says of it.
        markEntry(i, false, words.entries[i].toolTip);
        module.setEntryText(i, field.value);
        if (declaredPages) declaredPages.refresh();
        designEdited();
      });
      // The field's name says its caption and unit; a click on the caption
      // goes into the field.
      const caption = placed(label(entry.caption, 'label'), kEntryRows.caption, top);
      caption.htmlFor = field.id;
      const unit = placed(label(entry.unit), kEntryRows.unit, top);
      unit.setAttribute('aria-hidden', 'true');
      entries.append(caption, placed(field, kEntryRows.field, kEntryRows.fieldTop + kEntryRows.pitch * i), unit);
      fields.push(field);
    });

    // A screen reader hears each row as its caption and value together.
    const results = byId('results');
    results.setAttribute('role', 'list');
    results.setAttribute('aria-label', words.resultsListName);
    words.rows.forEach((row, j) => {
      const top = kResultRows.top + kResultRows.pitch * j;
      const item = document.createElement('div');
      item.className = 'result-row';
      item.setAttribute('role', 'listitem');
      item.setAttribute('aria-label', row.words);
      const caption = placed(label(row.caption), kResultRows.caption, top);
      const value = placed(label(''), kResultRows.value, top);
      value.id = `result-${j}`;
      value.classList.add('value');
      value.title = row.toolTip;
      // Heard once, as the row's name.
      caption.setAttribute('aria-hidden', 'true');
      value.setAttribute('aria-hidden', 'true');
      item.append(caption, value);
      results.append(item);
      values.push(value);
    });

    const button = byId('calculate');
    button.textContent = words.button.text;
    button.title = words.button.toolTip;
    button.addEventListener('click', () => calculate());

    byId('sketch').setAttribute('aria-label', words.sketchName);
  }

  function markEntry(row, refused, toolTip) {
    fields[row].classList.toggle('refused', refused);
    fields[row].setAttribute('aria-invalid', refused ? 'true' : 'false');
    fields[row].title = toolTip;
  }

  function showRow(event) {
    const value = values[event.row];
    value.textContent = event.text;
    value.title = event.toolTip;
    value.parentElement.setAttribute('aria-label', event.words);
    if (event.kind === 'verdict') value.style.backgroundColor = event.colour || '';
  }

  function paintSketch(sketch) {
    OtcalcSvg.paintSketch(byId('sketch'), sketch);
  }

  async function calculate() {
    if (busy) return;
    busy = true;
    try {
      const answer = JSON.parse(module.calculate());
      for (const event of answer.events) {
        switch (event.kind) {
          case 'entry':
            markEntry(event.row, false, event.toolTip);
            break;
          case 'notice':
            await showNotice(event.text);
            markEntry(event.row, true, event.toolTip);
            break;
          case 'result':
          case 'verdict':
            showRow(event);
            break;
          case 'sketch':
            paintSketch(event.sketch);
            break;
          case 'error':
            await showError(event.text);
            break;
        }
      }
      if (answer.report) {
        byId('report').value = answer.report.text;
        say(answer.summary);
      }
      if (declaredPages) declaredPages.refresh();
    } finally {
      busy = false;
    }
  }

  // Empties the entries and results; the verdicts keep their colour.
  function emptyPageOne() {
    module.newCalculation();
    fields.forEach((field, i) => {
      field.value = '';
      markEntry(i, false, words.entries[i].toolTip);
    });
    values.forEach((value, j) => {
      value.textContent = '';
      value.title = words.rows[j].toolTip;
      value.parentElement.setAttribute('aria-label', words.rows[j].words);
    });
    paintSketch(null);
    if (declaredPages) declaredPages.refresh();
  }

  // The results as a list ------------------------------------------------------

  function openResultsList() {
    const list = byId('results-list');
    const cameFrom = document.activeElement;
    list.replaceChildren();
    values.forEach((value, j) => {
      const item = document.createElement('li');
      item.id = `results-list-${j}`;
      item.setAttribute('role', 'option');
      item.textContent = value.parentElement.getAttribute('aria-label');
      list.append(item);
    });
    list.setAttribute('aria-label', words.resultsListName);
    list.tabIndex = -1;
    const top = kResultRows.top - 4;
    list.style.left = `${kResultRows.caption}px`;
    list.style.top = `${top}px`;
    list.style.width = `${Math.max(byId('page-calculation').clientWidth - 8 - kResultRows.caption, 200)}px`;
    list.style.height = `${kResultRows.pitch * values.length + 4}px`;
    let at = 0;
    const choose = (i) => {
      at = Math.max(0, Math.min(values.length - 1, i));
      for (const item of list.children) item.setAttribute('aria-selected', 'false');
      list.children[at].setAttribute('aria-selected', 'true');
      list.setAttribute('aria-activedescendant', list.children[at].id);
      list.children[at].scrollIntoView({ block: 'nearest' });
    };
    const close = (back) => {
      list.hidden = true;
      list.onkeydown = null;
      list.onblur = null;
      if (back && cameFrom && cameFrom.isConnected) cameFrom.focus();
    };
    list.onkeydown = (event) => {
      const moves = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: values.length - 1 };
      if (event.key in moves) choose(moves[event.key]);
      else if (event.key === 'Escape' || event.key === 'Tab') close(true);
      else return;
      event.preventDefault();
    };
    list.onblur = () => close(false);
    list.hidden = false;
    choose(0);
    list.focus();
  }

  // Page 2 -------------------------------------------------------------------------

  function base64Bytes(base64) {
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function offerDownload(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // The report as the view shows it now, in the report file's own bytes.
  function reportBytes() {
    return base64Bytes(module.reportViewBytes(byId('report').value));
  }

  function downloadReport() {
    offerDownload(reportBytes(), words.reportFileName, 'text/plain');
  }

  // Prints what the view shows now, and nothing of the page round it.
  function printReport() {
    window.print();
  }

  // Whatever starts a print, the menu or the browser's own, prints the
  // report as the view shows it now, and nothing of the page round it; a
  // print of the winding sheet has marked the page as its own already.
  let afterReport = null;
  function beforePrint() {
    if (document.body.dataset.printing) return;
    byId('report-print').textContent = byId('report').value;
    const margins = document.createElement('style');
    margins.textContent = '@page { margin: 0; }';
    document.head.append(margins);
    const title = document.title;
    document.title = words.reportFileName;
    document.body.dataset.printing = 'report';
    afterReport = () => {
      delete document.body.dataset.printing;
      document.title = title;
      margins.remove();
    };
  }

  function afterPrint() {
    if (afterReport) afterReport();
    afterReport = null;
  }

  // Design files -------------------------------------------------------------------

  const kSaveAnswers = { save: 'save', discard: 'discard', cancel: 'cancel' };

  // Asks, when the design changed, whether to save it first. False when the
  // user cancels.
  async function maySetAside(question) {
    if (!question) return true;
    const answers = JSON.parse(module.saveQuestionButtons());
    const answer = await showBox({
      title: words.applicationTitle,
      text: question,
      icon: 'question',
      buttons: [
        { text: answers.save, value: kSaveAnswers.save },
        { text: answers.discard, value: kSaveAnswers.discard },
        { text: answers.cancel, value: kSaveAnswers.cancel },
      ],
    });
    if (answer === kSaveAnswers.save) saveDesign();
    return answer !== kSaveAnswers.cancel;
  }

  function showDesignTitle() {
    document.title = module.designTitle();
  }

  function designEdited() {
    showDesignTitle();
  }

  function saveDesign() {
    const file = JSON.parse(module.designFile());
    offerDownload(base64Bytes(file.bytes), file.name, 'application/json');
    module.tookFile(file.name);
    showDesignTitle();
  }

  async function openDesign() {
    if (busy || !(await maySetAside(module.setAsideQuestion()))) return;
    const picker = byId('open-file');
    picker.value = '';
    picker.onchange = async () => {
      const file = picker.files[0];
      if (!file) return;
      const bytes = new Uint8Array(await file.arrayBuffer());
      const opened = JSON.parse(module.openDesign(bytes, file.name));
      if (opened.problem) {
        await showError(opened.problem);
        return;
      }
      emptyPageOne();
      opened.entries.forEach((text, i) => {
        fields[i].value = text;
        module.setEntryText(i, text);
      });
      if (declaredPages) declaredPages.refresh();
      await calculate();
      module.tookFile(file.name);
      showDesignTitle();
    };
    picker.click();
  }

  async function newCalculation() {
    if (busy || !(await maySetAside(module.startAnewQuestion()))) return;
    emptyPageOne();
    module.forgetFile();
    showDesignTitle();
  }

  function showAbout() {
    showBox({ title: words.informationTitle, text: words.about, icon: 'information' });
  }

  // The winding sheet as a printable page of its own, for the printer or
  // the browser's PDF.
  function printSheet() {
    OtcalcWindingSheet.open(host);
  }

  // The menu ------------------------------------------------------------------------

  const commands = {
    New: newCalculation,
    Open: openDesign,
    Save: saveDesign,
    SaveAs: saveDesign,
    Print: printReport,
  };

  // A label's text with its mnemonic letter underlined; returns that letter.
  function putLabel(element, label) {
    const at = label.search(/&[^&]/);
    const text = label.replace(/&(.)/g, '$1');
    if (at < 0) {
      element.textContent = text;
      return '';
    }
    const letter = label[at + 1];
    const mark = document.createElement('span');
    mark.className = 'mnemonic';
    mark.textContent = letter;
    element.replaceChildren(text.slice(0, at), mark, text.slice(at + 1));
    return letter.toLocaleLowerCase('ru');
  }

  const mnemonics = new Map();
  const shortcuts = new Map();

  // The Russian letter on each key, as the standard ЙЦУКЕН layout prints it,
  // so that Alt with the key of a menu's letter opens it whatever layout is on.
  const kKeyCodes = [
    ...'QWERTYUIOP'.split('').map((c) => `Key${c}`), 'BracketLeft', 'BracketRight',
    ...'ASDFGHJKL'.split('').map((c) => `Key${c}`), 'Semicolon', 'Quote',
    ...'ZXCVBNM'.split('').map((c) => `Key${c}`), 'Comma', 'Period', 'Backquote',
  ];
  const kCyrillicOnKey = new Map(kKeyCodes.map((code, i) => [code, 'йцукенгшщзхъфывапролджэячсмитьбюё'[i]]));

  function mnemonicOf(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey) return null;
    const typed = event.key.toLocaleLowerCase('ru');
    if (mnemonics.has(typed)) return mnemonics.get(typed);
    return mnemonics.get(kCyrillicOnKey.get(event.code)) || null;
  }

  function shortcutOf(event) {
    if (!event.ctrlKey || !/^Key[A-Z]$/.test(event.code)) return '';
    return `Ctrl+${event.shiftKey ? 'Shift+' : ''}${event.code.slice(3)}`;
  }

  function menuItem(command, run) {
    const item = document.createElement('button');
    item.type = 'button';
    item.className = 'menu-item';
    item.setAttribute('role', 'menuitem');
    item.dataset.command = command.key;
    item.tabIndex = -1;
    const text = document.createElement('span');
    putLabel(text, command.label || '');
    item.append(text);
    if (command.shortcut && !kBrowserShortcuts.has(command.shortcut)) {
      const keys = document.createElement('span');
      keys.className = 'shortcut';
      keys.textContent = command.shortcut;
      item.append(keys);
      shortcuts.set(command.shortcut, run);
    }
    if (command.toolTip) item.title = command.toolTip;
    return item;
  }

  function buildMenu() {
    const bar = byId('menubar');
    const menu = document.createElement('div');
    menu.className = 'menu';
    const title = document.createElement('button');
    title.type = 'button';
    title.className = 'menu-title';
    title.id = 'menu-file';
    title.setAttribute('role', 'menuitem');
    title.setAttribute('aria-haspopup', 'menu');
    title.setAttribute('aria-expanded', 'false');
    title.tabIndex = -1;
    const fileLetter = putLabel(title, words.menu.file);
    const items = document.createElement('div');
    items.className = 'menu-items';
    items.setAttribute('role', 'menu');
    items.setAttribute('aria-labelledby', title.id);
    items.hidden = true;
    menu.append(title, items);

    const close = (focusBack) => {
      items.hidden = true;
      title.setAttribute('aria-expanded', 'false');
      if (focusBack && menuCameFrom && menuCameFrom.isConnected) menuCameFrom.focus();
    };
    let menuCameFrom = null;
    const open = () => {
      menuCameFrom = items.contains(document.activeElement) ? menuCameFrom : document.activeElement;
      items.hidden = false;
      title.setAttribute('aria-expanded', 'true');
      items.querySelector('.menu-item').focus();
    };
    const add = (command, run) => {
      const item = menuItem(command, run);
      item.addEventListener('click', () => {
        close(true);
        run();
      });
      items.append(item);
    };
    // The commands a declared page offers as its buttons stand in the menu
    // too, as on the desktop.
    const pageCommands = [];
    for (const declared of JSON.parse(module.describePages()).pages)
      for (const command of declared.commands)
        pageCommands.push([command, () => byId(`${declared.key}-${command.key}`).click()]);
    for (const command of words.menu.fileCommands) {
      if (command.key === 'Print') {
        add(words.menu.downloadReport, downloadReport);
        for (const [pageCommand, run] of pageCommands) add(pageCommand, run);
      }
      if (commands[command.key]) add(command, commands[command.key]);
      if (command.key === 'Print') for (const sheet of words.menu.sheetCommands) add(sheet, printSheet);
    }
    title.addEventListener('click', () => (items.hidden ? open() : close(true)));
    items.addEventListener('keydown', (event) => {
      const all = [...items.querySelectorAll('.menu-item')];
      const at = all.indexOf(document.activeElement);
      const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
      if (step) all[(at + step + all.length) % all.length].focus();
      else if (event.key === 'Escape') close(true);
      else if (event.key === 'Tab') close(false);
      else return;
      event.preventDefault();
    });
    menu.addEventListener('focusout', (event) => {
      if (!menu.contains(event.relatedTarget)) close(false);
    });
    if (fileLetter) mnemonics.set(fileLetter, open);

    const about = document.createElement('button');
    about.type = 'button';
    about.className = 'menu-title';
    about.setAttribute('role', 'menuitem');
    about.tabIndex = -1;
    const aboutLetter = putLabel(about, words.menu.about.label);
    about.addEventListener('click', showAbout);
    if (aboutLetter) mnemonics.set(aboutLetter, showAbout);
    bar.append(menu, about);
    bar.setAttribute('aria-label', words.windowTitle);
  }

  // Tabs and keys ---------------------------------------------------------------------

  const focusable = (panel) =>
    [...panel.querySelectorAll('input, button, select, textarea, [tabindex="0"]')].filter(
      (element) => !element.disabled && element.offsetParent !== null && element.tabIndex >= 0,
    );

  function selectTab(index, moveFocus) {
    const hadFocus = tabs.some((t) => t.panel.contains(document.activeElement));
    tabs.forEach((t, i) => {
      const selected = i === index;
      t.tab.setAttribute('aria-selected', String(selected));
      t.tab.tabIndex = selected ? 0 : -1;
      t.panel.hidden = !selected;
    });
    if (moveFocus || hadFocus) {
      const first = focusable(tabs[index].panel)[0];
      if (first) first.focus();
    }
  }

  // A page of its own tab after those there are; the declared pages come in so.
  function addPage(title, panel) {
    const index = tabs.length;
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.setAttribute('role', 'tab');
    tab.id = `tab-${index}`;
    tab.textContent = title;
    if (!panel) {
      panel = document.createElement('section');
      panel.className = 'page';
      byId('pages').append(panel);
    }
    panel.id = panel.id || `page-${index}`;
    panel.setAttribute('role', 'tabpanel');
    panel.setAttribute('aria-labelledby', tab.id);
    tab.setAttribute('aria-controls', panel.id);
    tab.addEventListener('click', () => selectTab(index, true));
    tab.addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (!step) return;
      event.preventDefault();
      const next = (index + step + tabs.length) % tabs.length;
      selectTab(next, false);
      tabs[next].tab.focus();
    });
    byId('tabs').append(tab);
    tabs.push({ tab, panel });
    const first = index === 0;
    tab.setAttribute('aria-selected', String(first));
    tab.tabIndex = first ? 0 : -1;
    panel.hidden = !first;
    return panel;
  }

  const currentTab = () => Math.max(0, tabs.findIndex((t) => !t.panel.hidden));

  // Enter moves on to the next control of the page, round to the first; a
  // button takes it as a press, unless Shift is held.
  function onKey(event) {
    // A box or dialog open takes its keys for itself.
    if (document.querySelector('dialog[open]')) return;
    const shortcut = shortcutOf(event);
    if (shortcut && shortcuts.has(shortcut)) {
      event.preventDefault();
      if (!busy) shortcuts.get(shortcut)();
      return;
    }
    const mnemonic = mnemonicOf(event);
    if (mnemonic) {
      event.preventDefault();
      mnemonic();
      return;
    }
    const panel = tabs[currentTab()].panel;
    if (event.key === 'F6' && panel === byId('page-calculation')) {
      event.preventDefault();
      openResultsList();
      return;
    }
    if (event.key !== 'Enter' || !panel.contains(event.target) || event.target.closest('[role="listbox"]')) return;
    if (event.target.tagName === 'BUTTON' && !event.shiftKey) return;
    event.preventDefault();
    const controls = focusable(panel);
    const at = controls.indexOf(event.target);
    if (controls.length === 0) return;
    // Entering a field by keyboard selects its whole text, as Tab does.
    const next = controls[(at + 1) % controls.length];
    next.focus();
    if (next.tagName === 'INPUT') next.select();
  }

  // What the other pages and the winding sheet are lent of the window.
  const host = {
    get module() {
      return module;
    },
    addPage: (title) => addPage(title),
    say,
    changed: () => designEdited(),
    notice: (text) => showNotice(text),
    designName: () => module.designName(),
  };

  async function start() {
    performance.mark('otcalc-start');
    module = await createOtcalc();
    module.useDecimalSymbol(languageDecimalSymbol());
    words = JSON.parse(module.describe());
    document.title = words.windowTitle;
    buildMenu();
    buildPageOne();
    addPage(words.calculationTab, byId('page-calculation'));
    const report = addPage(words.reportTab, byId('page-report'));
    byId('report').setAttribute('aria-label', words.reportViewName);
    report.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') event.preventDefault();
    });
    declaredPages = OtcalcDeclaredPages.create(host);
    selectTab(0, false);
    document.addEventListener('keydown', onKey, true);
    window.addEventListener('languagechange', readDecimalSymbol);
    window.addEventListener('beforeprint', beforePrint);
    window.addEventListener('afterprint', afterPrint);
    window.addEventListener('beforeunload', (event) => {
      if (module.designChanged()) {
        event.preventDefault();
        event.returnValue = '';
      }
    });
    // Changes are counted from the entries as the page starts with them.
    module.forgetFile();
    showDesignTitle();
    fields[0].focus();
    document.body.dataset.ready = 'true';
    performance.mark('otcalc-usable');
  }

  start();

  return {
    get module() {
      return module;
    },
    // The sheet laid out for printing without the print itself, and put away.
    showWindingSheet: () => OtcalcWindingSheet.show(host),
    leaveWindingSheet: () => OtcalcWindingSheet.hide(),
    calculate,
    reportBytes,
    downloadReport,
    printReport,
    saveDesign,
    openDesign,
    newCalculation,
  };
})();
window.OtcalcApp = OtcalcApp;
