// End-to-end: a new installation, the vandrel web server on free ports, and
// headless Chromium as an iPhone: "/" leads to the iPhone logon page, the
// administrator logs on and sees the desktop with its telephone display.
// Screenshots of both pages go to the screenshot folder.
//   node iphone_logon_desktop.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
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
const IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 '
  + '(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1';

const [binFolder, screenshots] = process.argv.slice(2);

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

// The server starts its web listener a few seconds after it starts.
async function waitUntilAnswering(url, server, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (server.exitCode !== null) throw new Error(`vandrel exited with ${server.exitCode}`);
    try {
      await fetch(url, { redirect: 'manual' });
      return;
    } catch {
      await new Promise((r) => setTimeout(r, 200));
    }
  }
  throw new Error('vandrel did not answer');
}

const appFolder = mkdtempSync(join(tmpdir(), 'vandrel-app-'));
const profile = mkdtempSync(join(tmpdir(), 'vandrel-chromium-'));
mkdirSync(screenshots, { recursive: true });
let server;
let context;
let failed = false;
try {
  const httpPort = await freePort();
  let httpsPort = await freePort();
  while (httpsPort === httpPort) httpsPort = await freePort();
  const init = spawnSync(join(binFolder, 'vandrel-init'),
    ['--app-folder', appFolder, '--http-port', String(httpPort), '--https-port', String(httpsPort)],
    { encoding: 'utf8' });
  const match = /administrator password:\s*(\S+)/.exec(init.stdout || '');
  check(init.status === 0 && match, 'vandrel-init makes an installation with an administrator');
  const password = match[1];

  server = spawn(join(binFolder, 'vandrel'), ['--app-folder', appFolder], { stdio: ['ignore', 'inherit', 'inherit'] });
  const base = `http://127.0.0.1:${httpPort}`;
  await waitUntilAnswering(`${base}/`, server, 60000);

  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: FLAGS, timeout: 60000,
    userAgent: IPHONE, viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = context.pages()[0] || await context.newPage();
  await page.goto(`${base}/`);
  await page.waitForSelector('#TIWUserName', { timeout: 20000 });
  check(new URL(page.url()).pathname.toLowerCase().startsWith('/iphone'), 'the iPhone user agent is routed to the iPhone family');
  check(await page.textContent('#IWLabelHeader') === 'Authentification', 'the logon page shows its heading');
  await page.screenshot({ path: join(screenshots, 'iphone_logon.png'), fullPage: true });

  await page.fill('#TIWUserName', 'admin');
  await page.fill('#TIWPassword', password);
  await Promise.all([page.waitForNavigation({ timeout: 20000 }), page.click('#TIWIPhoneButton1')]);
  await page.waitForSelector('#IWRegion2', { timeout: 20000 });
  check(await page.textContent('#IWLabelHeader') === 'Desktop', 'the administrator reaches the desktop');
  check(await page.textContent('#IWLabel1') === 'Administrator', 'the display shows the user');
  check(await page.textContent('#IWLabel2') === '201', 'and the desk telephone\'s extension');
  const lamp = await page.$eval('#IWBLF1', (e) => getComputedStyle(e).backgroundColor);
  check(lamp === 'rgb(0, 128, 0)', 'an idle lamp is green');

  await page.click('#IWLabelDSS2');
  await page.waitForFunction(() => document.getElementById('IWLabelDSS').textContent === '2', null, { timeout: 20000 });
  check(true, 'a DSS page is chosen without a page load');
  await page.click('#IWLabelDSS1');
  await page.waitForFunction(() => document.getElementById('IWLabelDSS').textContent === '1', null, { timeout: 20000 });
  await page.screenshot({ path: join(screenshots, 'iphone_desktop.png'), fullPage: true });

  await page.click('#TIWAdvImage8');
  await page.waitForSelector('#TIWAdvMessageDialog1:not([hidden])', { timeout: 20000 });
  check(true, 'the dial image opens the dial dialog');
  await page.screenshot({ path: join(screenshots, 'iphone_desktop_dial.png'), fullPage: true });
} catch (e) {
  failed = true;
  console.error(e.message);
} finally {
  if (context) await context.close().catch(() => {});
  if (server && server.exitCode === null) {
    server.kill('SIGTERM');
    await new Promise((r) => { server.once('exit', r); setTimeout(r, 10000); });
  }
  rmSync(profile, { recursive: true, force: true });
  rmSync(appFolder, { recursive: true, force: true });
}
console.log(failed ? '0 passed, 1 failed' : '1 passed, 0 failed');
process.exit(failed ? 1 : 0);
