'use strict';
// Drives otcalc.html in the installed Chromium, headless, as a user would:
// the worked example typed key by key, its report downloaded, the other pages
// filled in, the winding sheet printed, a design saved and opened back, a
// refused entry and a fault; every text checked against the desktop's.

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function option(name) {
  const at = process.argv.indexOf(`--${name}`);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`--${name} is needed`);
  return process.argv[at + 1];
}

const pageFile = path.resolve(option('page'));
const fixtures = path.resolve(option('fixtures'));
const out = path.resolve(option('out'));

const kApplicationTitle = 'Расчет выходного трансформатора для однотакного каскада класса А';
const kWindowTitle = 'Расчет выходного трансформатора для двухтактного каскада класса А';

// The worked example as typed, and page 1's labels after it, as the desktop
// shows them: written with a comma, and with a point where the user's
// language writes one.
const kWorkedExample = ['5', '8', '5000', '10', '30', '0,06', '50', '1,5', '0,05', '15'];
const kWorkedLabels = [
  '0,044', '223,606797749979', '2236,06797749979', '98,3869910099908', '0,790569415042095',
  '0,195959179422654', '0,622397793513623', '175,546764899461', '12,737733895469', '62,8069532030779',
  '1,56649838898998', 'Поместится', 'Поместится', 'Поместятся',
];
const withPoint = (texts) => texts.map((t) => t.replace(/(\d),(\d)/g, '$1.$2'));

// The page of the core as the worked example fills it, and figures of both
// declared pages as the desktop works them from it.
const kWorkedCore = {
  TongueWidth: '25', MagneticPathLength: '150', Permeability: '1000', MaxFluxDensity: '1,2',
  ValveResistance: '1500', InterWindingInsulation: '0,1', Interfaces: '1', StackingFactor: '1',
};
const kCoreFigures = {
  '#core-result-AcFlux': '0,531 Тл',
  '#core-result-DcFlux': '0,669 Тл',
  '#core-result-Gap': '0,281 мм',
  '#core-result-Spacer': '0,141 мм',
  '#core-result-Inductance1': '15,6 Гн',
  '#core-result-LowCutoff': '12,9 Гц',
  '#core-verdict-Core': 'Не насыщается',
};
const kWindingFigures = {
  '#winding-result-Wire1': '0,200 мм, в изоляции 0,239 мм',
  '#winding-result-Layers1': '14 (13 по 171 + 13 вит.)',
  '#winding-result-Build1': '4,17 мм',
  '#winding-result-Layers2': '2 (1 по 58 + 40 вит.)',
  '#winding-result-HighCutoff': '21,5 кГц',
  '#winding-result-CopperMass': '0,144 кг',
  '#winding-verdict-FitTogether': 'Поместятся: 7,30 мм из 15 мм: 49 %',
};

const failures = [];
function check(what, actual, expected) {
  const same = JSON.stringify(actual) === JSON.stringify(expected);
  if (!same) failures.push(`${what}:\n  got      ${JSON.stringify(actual)}\n  expected ${JSON.stringify(expected)}`);
  return same;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, probe, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(25);
  }
}

// A page of its own, in a language of the user's choice, whose downloads
// land in a folder of the test's.
async function openPage(browser, locale, downloads) {
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  // The language the user set in the browser, which headless Chromium does
  // not take from its command line.
  await page.evaluateOnNewDocument((language) => {
    Object.defineProperty(navigator, 'language', { get: () => language });
    Object.defineProperty(navigator, 'languages', { get: () => [language] });
  }, locale);
  await session.send('Emulation.setLocaleOverride', { locale });
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`fetched ${request.url()}`));
  page.on('request', (request) => {
    if (!request.url().startsWith('file:') && !request.url().startsWith('data:') && !request.url().startsWith('blob:'))
      errors.push(`fetched ${request.url()}`);
  });
  await page.goto(`file://${pageFile}`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
  page.errors = errors;
  return page;
}

// The box now open: its title and text; Enter closes it with its first button.
async function takeBox(page, closeWith = 'Enter') {
  await page.waitForSelector('dialog#box[open]', { timeout: 5000 });
  const box = await page.$eval('dialog#box', (d) => ({
    title: d.querySelector('#box-title').textContent,
    text: d.querySelector('#box-text').textContent,
  }));
  await page.keyboard.press(closeWith);
  await page.waitForSelector('dialog#box:not([open])', { timeout: 5000 });
  return box;
}

const boxOpen = (page) => page.$eval('dialog#box', (d) => d.open);
const labels = (page) => page.$$eval('#results .value', (values) => values.map((v) => v.textContent));
const focusedId = (page) => page.evaluate(() => document.activeElement.id);

// Types each text into its field key by key, Enter moving on after each,
// then presses the button with Enter and waits for the command to end.
async function typeAndCalculate(page, texts) {
  await page.focus('#entry-OutputPower');
  await page.evaluate(() => document.activeElement.select());
  for (const text of texts) {
    if (text !== null) await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  }
  check('Enter after the tenth field lands on', await focusedId(page), 'calculate');
  await page.keyboard.press('Enter');
}

async function downloaded(folder, name) {
  const file = path.join(folder, name);
  await waitFor(`the download ${name}`, () => fs.existsSync(file) && !fs.existsSync(`${file}.crdownload`));
  const bytes = fs.readFileSync(file);
  fs.unlinkSync(file);
  return bytes;
}

const command = (page, key) =>
  page.evaluate((k) => document.querySelector(`[data-command="${k}"]`).click(), key);

function accessibleNames(node, names = []) {
  if (node.name) names.push(`${node.role}: ${node.name}`);
  for (const child of node.children || []) accessibleNames(child, names);
  return names;
}

async function workedExampleWithComma(page, downloads) {
  await typeAndCalculate(page, kWorkedExample);
  await sleep(100);
  check('a box after the worked example', await boxOpen(page), false);
  check('page 1 after the worked example', await labels(page), kWorkedLabels);
  check('the focus after Calculate', await focusedId(page), 'calculate');
  const spoken = await waitFor('the summary', () => page.$eval('#spoken', (s) => s.textContent));
  check('the summary begins', spoken.split(' 1 об-ки')[0], 'Рассчитано. Витков');
  const verdictColour = await page.$eval('#result-11', (v) => v.style.backgroundColor);
  check('a fitting verdict has the window colour', verdictColour, '');

  const fixture = fs.readFileSync(path.join(fixtures, 'worked_example_report.txt'));
  await command(page, 'DownloadReport');
  check('the report downloaded', (await downloaded(downloads, 'Результат.txt')).equals(fixture), true);
  const view = await page.$eval('#report', (r) => r.value);
  check('page 2 shows the report', view, new TextDecoder('windows-1251').decode(fixture).replace(/\r\n$/, '').split('\r\n').join('\n'));

  // Edited, it is downloaded as edited, in the report's own code page: a
  // letter the code page lacks comes out as the report writer writes one.
  await showPage(page, 'На печать');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  await page.keyboard.type(' Ёж ł');
  await command(page, 'DownloadReport');
  const edited = Buffer.concat([
    fixture.subarray(0, fixture.length - 2),
    Buffer.from([0x20, 0xa8, 0xe6, 0x20, 0x3f, 0x3f, 0x0d, 0x0a]),
  ]);
  check('the edited report downloaded', (await downloaded(downloads, 'Результат.txt')).equals(edited), true);

  // A print, whoever starts it, is the view's text alone.
  await page.emulateMediaType('print');
  const printed = await page.evaluate(() => {
    window.dispatchEvent(new Event('beforeprint'));
    const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
    const seen = { page: shown('window'), report: shown('report-print'), text: document.getElementById('report-print').textContent, title: document.title };
    window.dispatchEvent(new Event('afterprint'));
    return seen;
  });
  await page.emulateMediaType(null);
  check('what a print shows', printed, { page: false, report: true, text: await page.$eval('#report', (r) => r.value), title: 'Результат.txt' });
  await showPage(page, 'Расчет');
}

// Clicks the tab of that title, as the user does.
async function showPage(page, title) {
  const tabs = await page.$$('[role="tab"]');
  for (const tab of tabs) if ((await tab.evaluate((t) => t.textContent)) === title) return tab.click();
  throw new Error(`no tab «${title}»`);
}

async function declaredPagesOfTheWorkedExample(page) {
  await showPage(page, 'Магнитопровод');
  for (const [key, text] of Object.entries(kWorkedCore)) {
    await page.focus(`#core-${key}`);
    await page.keyboard.type(text);
  }
  const texts = async (selectors) => {
    const shown = {};
    for (const selector of Object.keys(selectors)) shown[selector] = await page.$eval(selector, (e) => e.textContent);
    return shown;
  };
  check('page 3 of the worked example', await texts(kCoreFigures), kCoreFigures);
  await showPage(page, 'Намотка');
  check('«Намотка» of the worked example', await texts(kWindingFigures), kWindingFigures);
}

async function windingSheetOnOnePage(page) {
  check('the sheet is there', await page.evaluate(() => OtcalcApp.showWindingSheet()), true);
  const pdf = Buffer.from(await page.pdf({ preferCSSPageSize: true }));
  fs.writeFileSync(path.join(out, 'winding_sheet.pdf'), pdf);
  const pages = pdf.toString('latin1').match(/\/Type\s*\/Page(?!s)/g) || [];
  check('pages of the winding sheet', pages.length, 1);
  await page.evaluate(() => OtcalcApp.leaveWindingSheet());
}

// The names a screen reader hears on each page, as the page shows them.
async function namesForScreenReaders(page) {
  const expected = {
    Расчет: [
      'textbox: Выходная мощность, Вт',
      'textbox: Соп-ие анодной нагрузки, оМ',
      'textbox: Длина каркаса, мм',
      'textbox: Высота окна, мм',
      'button: Рассчитать',
      'listitem: Коэфф. тран.: 0,044',
      'listitem: Для обеих об-ок: Поместятся',
    ],
    Магнитопровод: ['textbox: Ширина среднего стержня, мм', 'listitem: Немагнитный зазор: 0,281 мм'],
  };
  for (const [title, names] of Object.entries(expected)) {
    await showPage(page, title);
    const heard = accessibleNames(await page.accessibility.snapshot({ interestingOnly: false }));
    for (const name of names) check(`a name the screen reader hears on «${title}» (${name})`, heard.includes(name), true);
  }
}

async function designSavedAndOpened(page, downloads) {
  await showPage(page, 'Расчет');
  await command(page, 'Save');
  const saved = await downloaded(downloads, 'Расчет.otcalc');
  const design = JSON.parse(saved.toString('utf8'));
  check('the saved page 1', Object.values(design.entries), kWorkedExample);
  check('the saved core page', design.core.TongueWidth, '25');
  const savedFile = path.join(out, 'Расчет.otcalc');
  fs.writeFileSync(savedFile, saved);

  // Saved, the design is set aside without a question.
  await command(page, 'New');
  await sleep(100);
  check('a box after New of a saved design', await boxOpen(page), false);
  check('page 1 after New', await labels(page), kWorkedLabels.map(() => ''));

  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), command(page, 'Open')]);
  await chooser.accept([savedFile]);
  await waitFor('the opened design', async () => (await labels(page))[0] !== '');
  check('page 1 of the opened design', await labels(page), kWorkedLabels);
  check('the entry of the opened design', await page.$eval('#entry-AnodeCurrent', (e) => e.value), '0,06');
  check('the title names the file', await page.title(), `Расчет.otcalc — ${kWindowTitle}`);

  // Changed, it is not set aside without asking; Esc keeps it.
  await page.focus('#entry-WindowHeight');
  await page.keyboard.press('End');
  await page.keyboard.type('0');
  await command(page, 'New');
  const question = await takeBox(page, 'Escape');
  check('the question before New', question, {
    title: kApplicationTitle,
    text: 'Сохранить изменения в расчете «Расчет.otcalc»?',
  });
  check('the entry kept after Cancel', await page.$eval('#entry-WindowHeight', (e) => e.value), '150');
  await page.focus('#entry-WindowHeight');
  await page.keyboard.press('End');
  await page.keyboard.press('Backspace');
}

async function refusedEntry(page, downloads) {
  // Enter selects each field's text, so typing replaces it; null leaves a field as it is.
  await typeAndCalculate(page, [null, 'abc', null, null, null, null, null, null, null, '5']);
  check('the notice of the refused entry', await takeBox(page), {
    title: kApplicationTitle,
    text: 'Не верно введены параметры Сопротивление нагрузки!',
  });
  await sleep(100);
  check('a second box', await boxOpen(page), false);
  check('the refused entry is marked', await page.$eval('#entry-LoadResistance', (e) => e.getAttribute('aria-invalid')), 'true');
  await command(page, 'DownloadReport');
  const fixture = fs.readFileSync(path.join(fixtures, 'bad_entry_report.txt'));
  check('the report with the kept value', (await downloaded(downloads, 'Результат.txt')).equals(fixture), true);
}

async function overflow(page) {
  const before = await labels(page);
  await page.focus('#entry-OutputPower');
  await page.evaluate(() => document.activeElement.select());
  await page.keyboard.type('1e500');
  await page.click('#calculate');
  check('the error box of an overflow', await takeBox(page), { title: kApplicationTitle, text: 'Floating point overflow.' });
  check('page 1 after the overflow', await labels(page), before);
}

async function workedExampleWithPoint(page) {
  await typeAndCalculate(page, withPoint(kWorkedExample));
  await sleep(100);
  check('a box after the worked example with a point', await boxOpen(page), false);
  check('page 1 with a point', await labels(page), withPoint(kWorkedLabels));
}

// The design saved with a comma, opened where the language writes a point:
// its numbers come in with a point and calculate the same.
async function commaDesignOpenedWithPoint(page) {
  await command(page, 'New');
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), command(page, 'Open')]);
  await chooser.accept([path.join(out, 'Расчет.otcalc')]);
  await waitFor('the opened design', async () => (await labels(page))[0] !== '');
  check('page 1 of the comma design under a point', await labels(page), withPoint(kWorkedLabels));
  check('its entry under a point', await page.$eval('#entry-AnodeCurrent', (e) => e.value), '0.06');
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'otcalc-downloads-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
    ],
  });
  const steps = [
    ['the worked example with a comma', 'ru-RU', [workedExampleWithComma, declaredPagesOfTheWorkedExample,
      windingSheetOnOnePage, namesForScreenReaders, designSavedAndOpened, refusedEntry, overflow]],
    ['the worked example with a point', 'en-US', [workedExampleWithPoint, commaDesignOpenedWithPoint]],
  ];
  try {
    for (const [name, locale, parts] of steps) {
      const page = await openPage(browser, locale, downloads);
      for (const part of parts) {
        try {
          await part(page, downloads);
        } catch (error) {
          failures.push(`${name}, ${part.name}: ${error.stack}`);
          await page.screenshot({ path: path.join(out, `${part.name}.png`) });
        }
      }
      check(`errors of the page (${name})`, page.errors, []);
      await page.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  if (failures.length > 0) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
  console.log('otcalc.html: worked example, report, pages, sheet, names, design file, notice and fault as the desktop');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
