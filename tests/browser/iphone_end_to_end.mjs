// End-to-end run of the iPhone family on a new installation: the vandrel web
// server with the simulated exchange, headless Chromium as an iPhone. The
// administrator logs on, opens the personal phonebook, adds a contact, dials
// it through the desk telephone (the call is checked on the exchange with
// the simexchange tool), sets a forward number on the Settings page (an
// outside call to the desk telephone is then redirected there), looks at
// the Users page and logs off. A screenshot of each page goes to the
// screenshot folder.
//   node iphone_end_to_end.mjs <bin folder> <screenshot folder>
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
const WAIT = { timeout: 20000 };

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

// Polls until fn gives a truthy value; its last value otherwise.
async function eventually(fn, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let value;
  while (Date.now() < deadline) {
    value = await fn();
    if (value) return value;
    await new Promise((r) => setTimeout(r, 200));
  }
  return value;
}

const appFolder = mkdtempSync(join(tmpdir(), 'vandrel-app-'));
const profile = mkdtempSync(join(tmpdir(), 'vandrel-chromium-'));
mkdirSync(screenshots, { recursive: true });
let server;
let context;
let failed = false;
try {
  const ports = new Set();
  while (ports.size < 3) ports.add(await freePort());
  const [httpPort, httpsPort, exchangePort] = [...ports];
  const init = spawnSync(join(binFolder, 'vandrel-init'),
    ['--app-folder', appFolder, '--http-port', String(httpPort), '--https-port', String(httpsPort)],
    { encoding: 'utf8' });
  const match = /administrator password:\s*(\S+)/.exec(init.stdout || '');
  check(init.status === 0 && match, 'vandrel-init makes an installation with an administrator');
  const password = match[1];

  server = spawn(join(binFolder, 'vandrel'),
    ['--app-folder', appFolder, '--exchange-port', String(exchangePort)],
    { stdio: ['ignore', 'inherit', 'inherit'] });
  const base = `http://127.0.0.1:${httpPort}`;
  await waitUntilAnswering(`${base}/`, server, 60000);
  const exchange = (...args) => spawnSync(join(binFolder, 'simexchange'),
    ['--port', String(exchangePort), ...args], { encoding: 'utf8' });

  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: FLAGS, timeout: 60000,
    userAgent: IPHONE, viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = context.pages()[0] || await context.newPage();
  const shot = (name) => page.screenshot({ path: join(screenshots, `iphone_e2e_${name}.png`), fullPage: true });
  // A full-submit click: the page is loaded again.
  const submit = async (selector) => {
    await Promise.all([page.waitForNavigation(WAIT), page.click(selector)]);
  };
  const text = (selector) => page.textContent(selector);
  const menuItem = (control, index) => `button[value="${control}:item:${index}"]`;

  // Logon.
  await page.goto(`${base}/`);
  await page.waitForSelector('#TIWUserName', WAIT);
  await shot('1_logon');
  await page.fill('#TIWUserName', 'admin');
  await page.fill('#TIWPassword', password);
  await submit('#TIWIPhoneButton1');
  await page.waitForSelector('#IWRegion2', WAIT);
  check(await text('#IWLabelHeader') === 'Desktop', 'the administrator logs on and reaches the desktop');
  await shot('2_desktop');

  // The personal phonebook: a new contact.
  await submit('#TIWAdvImage1');
  await page.waitForSelector('#TIWIPhoneList1', WAIT);
  check(/personal/i.test(await page.title()), 'the personal phonebook opens');
  await shot('3_phonebook');
  await submit('#TIWIButtonMenu4');
  await page.waitForSelector('#IWEdit0:visible', WAIT);
  await page.fill('#IWEdit0', 'Ana Pop');
  await page.fill('#IWEdit5', '0211234');
  await shot('4_new_contact');
  await page.click('#TIWIPhoneButton1');
  await page.waitForSelector('#TIWAddButton:visible', WAIT);
  await submit('#TIWAddButton');
  await page.waitForSelector(menuItem('TIWIPhoneList1', 1), WAIT);
  check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the contact is added to the list');
  await shot('5_phonebook_with_contact');

  // Dial it through the desk telephone.
  const entry = await page.$$eval('#TIWIPhoneList1 button[name="__ev"]',
    (buttons) => buttons.findIndex((b) => b.textContent.includes('Ana Pop')));
  await page.click(`#TIWIPhoneList1 button[name="__ev"] >> nth=${entry}`);
  await page.waitForSelector('#TIWAdvImageCTIPhone1:visible', WAIT);
  // The line module builds its table some seconds after the start; until
  // then a dial finds no line and places nothing, so it is simply repeated.
  const placed = () => {
    const c = exchange('calls').stdout || '';
    return /\t201\t/.test(c) && /0211234/.test(c) ? c : '';
  };
  let calls = '';
  for (let attempt = 0; attempt < 12 && !calls; ++attempt) {
    await page.click('#TIWAdvImageCTIPhone1');
    await page.waitForSelector('#TIWAdvMessageDialog1:not([hidden])', WAIT);
    if (attempt === 0) await shot('6_dial_confirmation');
    await page.click('button[value="TIWAdvMessageDialog1:button:100"]');
    await page.waitForSelector('#TIWAdvMessageDialog1[hidden]', { ...WAIT, state: 'attached' });
    calls = await eventually(placed, 5000);
  }
  check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
  console.log(calls.trim());
  await shot('7_dialled');
  const callId = (/^CALL\t(\d+)/m.exec(calls) || [])[1];
  if (callId) exchange('hangup', callId);

  // Back to the desktop, then the settings: a forward number for the desk telephone.
  await page.click('#TIWIPhoneButton1');
  await page.waitForSelector('#TIWIButtonMenu3:visible', WAIT);
  await submit('#TIWIButtonMenu3');
  await page.waitForSelector('#IWRegion2', WAIT);
  await submit('#TIWAdvImage5');
  await page.waitForSelector('#IWEditTel1', WAIT);
  check(await text('#IWLabelHeader') === 'Options', 'the settings page opens');
  await shot('8_settings');
  if (!(await page.isChecked('#TIWIPhoneOnOffButton9 input').catch(() => true))) {
    await page.click('#TIWIPhoneOnOffButton9');
  }
  await page.waitForSelector('#IWEdit4:not([readonly])', WAIT);
  await page.fill('#IWEdit4', ' 2 04 ');
  await submit(menuItem('TIWIPhoneMenu1', 1));
  await page.waitForSelector('#IWEdit4', WAIT);
  check(await page.inputValue('#IWEdit4') === '204', 'the forward number is saved without its blanks');
  await shot('9_settings_saved');
  exchange('incoming', '201', '0722000111', 'Outside caller');
  const redirected = await eventually(() => {
    const c = exchange('calls').stdout || '';
    return /^CALL\t\d+\t\d+\t204\tOFFERING\tEXTERNAL\t\d+\t0722000111/m.test(c) ? c : '';
  });
  check(redirected, 'an outside call to the desk telephone is forwarded: it rings at 204');
  console.log(redirected.trim());

  // The setup page from the settings' menu, and back.
  await submit(menuItem('TIWIPhoneMenu1', 0));
  await page.waitForSelector('#IWComboBox1', WAIT);
  await shot('10_setup');
  await submit('#TIWIPhoneButton2');
  await page.waitForSelector('#IWEditTel1', WAIT);

  // Close the settings; the users page; log off.
  await submit(menuItem('TIWIPhoneMenu1', 2));
  await page.waitForSelector('#IWRegion2', WAIT);
  await submit('#TIWAdvImage7');
  await page.waitForSelector('#TIWIPhoneList1', WAIT);
  check((await text('#TIWIPhoneList1')).includes('Administrator'), 'the users page lists the administrator');
  await shot('11_users');
  await submit('#TIWIButtonMenu2');
  await page.waitForSelector('#IWRegion2', WAIT);
  await submit('#TIWAdvImage11');
  await page.waitForSelector('#TIWUserName', WAIT);
  check(await text('#IWLabelHeader') === 'Authentification', 'logging off leads back to the logon page');
  await shot('12_logged_off');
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
