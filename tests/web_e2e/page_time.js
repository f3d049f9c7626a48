'use strict';
// For the record, not a test: the size of otcalc.html, how long the page
// takes to become usable after it is opened, and one calculation with every
// page worked, in the installed Chromium, headless.
// Usage: node page_time.js --page otcalc.html [--runs 2000]

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  if (at >= 0 && at + 1 < process.argv.length) return process.argv[at + 1];
  if (fallback === undefined) throw new Error(`--${name} is needed`);
  return fallback;
}

const pageFile = path.resolve(option('page'));
const runs = Number(option('runs', '2000'));
const kOpenings = 10;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const html = fs.readFileSync(pageFile);
  console.log(`otcalc.html: ${(html.length / 1024).toFixed(0)} KiB, ${(zlib.gzipSync(html).length / 1024).toFixed(0)} KiB gzipped`);

  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run'],
  });
  try {
    // From the start of the navigation to the first field taking the focus.
    const usable = [];
    for (let i = 0; i < kOpenings; ++i) {
      const page = await browser.newPage();
      await page.goto(`file://${pageFile}`);
      await page.waitForSelector('body[data-ready="true"]');
      usable.push(await page.evaluate(() => performance.getEntriesByName('otcalc-usable')[0].startTime));
      await page.close();
    }
    console.log(`usable after opening: median ${median(usable).toFixed(0)} ms of ${kOpenings} openings` +
      ` (first ${usable[0].toFixed(0)} ms, slowest ${Math.max(...usable).toFixed(0)} ms)`);

    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', { locale: 'ru-RU' });
    await page.goto(`file://${pageFile}`);
    await page.waitForSelector('body[data-ready="true"]');
    const perCalculation = await page.evaluate((count) => {
      const m = OtcalcApp.module;
      ['5', '8', '5000', '10', '30', '0,06', '50', '1,5', '0,05', '15'].forEach((t, i) => m.setEntryText(i, t));
      m.setPageEntries('core', JSON.stringify(['25', '150', '1000', '1,2', '1500', '0,1', '1', '', '', '1']));
      // The command and every declared page as the page shows them after it.
      const once = () => {
        JSON.parse(m.calculate());
        JSON.parse(m.workPages());
      };
      for (let i = 0; i < 50; ++i) once();
      // The browser's clock is coarse: batches of a hundred are timed.
      const batches = [];
      for (let b = 0; b < count / 100; ++b) {
        const start = performance.now();
        for (let i = 0; i < 100; ++i) once();
        batches.push((performance.now() - start) / 100);
      }
      batches.sort((a, b) => a - b);
      return { median: batches[Math.floor(batches.length / 2)], fastest: batches[0] };
    }, runs);
    console.log(`one calculation with every page: median ${perCalculation.median.toFixed(3)} ms` +
      ` (fastest batch ${perCalculation.fastest.toFixed(3)} ms) over ${runs} runs in batches of 100`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
