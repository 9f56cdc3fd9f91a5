// End-to-end: headless Chromium opens the demo form, clicks an asynchronous
// button and sees the label change without a page load.
//   node webforms_async_click.mjs <path of webforms_demo_server>
// Exits 77 (skipped) when playwright-core is not installed.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(import.meta.url);
let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch {
  console.log('SKIPPED: playwright-core is not installed (npm ci in tests/browser)');
  process.exit(77);
}

const CHROMIUM = '/usr/bin/chromium';
const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function startServer(path) {
  return new Promise((resolve, reject) => {
    const server = spawn(path, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error('demo server did not start')), 30000);
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /PORT (\d+)/.exec(out);
      if (m) { clearTimeout(timer); resolve({ server, port: Number(m[1]) }); }
    });
    server.on('exit', (code) => reject(new Error(`demo server exited with ${code}`)));
  });
}

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

const { server, port } = await startServer(process.argv[2]);
const profile = mkdtempSync(join(tmpdir(), 'webforms-chromium-'));
let context;
let failed = false;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: FLAGS, timeout: 60000,
  });
  const page = context.pages()[0] || await context.newPage();
  let loads = 0;
  page.on('load', () => { loads += 1; });
  await page.goto(`http://127.0.0.1:${port}/demo/`);
  check(loads === 1, 'the demo form loads once');
  await page.evaluate(() => { window.stillTheSamePage = true; });

  await page.click('#IWButtonAsync');
  await page.waitForFunction(() => document.getElementById('IWLabelCount').textContent === '1', null, { timeout: 20000 });
  await page.click('#IWButtonAsync');
  await page.waitForFunction(() => document.getElementById('IWLabelCount').textContent === '2', null, { timeout: 20000 });
  check(await page.evaluate(() => window.stillTheSamePage === true), 'asynchronous clicks change the label without a page load');
  check(loads === 1, 'no load event after the asynchronous clicks');

  await page.fill('#IWEditName', 'Ana <b>');
  await page.click('#IWButtonHello');
  await page.waitForFunction(() => document.getElementById('IWLabelHello').textContent === 'Hello, Ana <b>', null, { timeout: 20000 });
  check(await page.evaluate(() => document.querySelector('#IWLabelHello b') === null), 'typed text comes back escaped');

  await page.check('#IWCheckHide input[type=checkbox]');
  await page.waitForFunction(() => document.getElementById('IWRegionRows').hidden, null, { timeout: 20000 });
  check(true, 'a check box click hides a region asynchronously');

  await page.click('#IWButtonSubmit');
  await page.waitForFunction(() => document.getElementById('IWLabelCount').textContent === '3', null, { timeout: 20000 });
  check(loads === 2, 'a full-submit button loads the page again');
} catch (e) {
  failed = true;
  console.error(e.message);
} finally {
  if (context) await context.close().catch(() => {});
  server.kill('SIGTERM');
  rmSync(profile, { recursive: true, force: true });
}
console.log(failed ? '0 passed, 1 failed' : '1 passed, 0 failed');
process.exit(failed ? 1 : 0);
