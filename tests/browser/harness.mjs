// What the browser tests share: Chromium from Debian driven by playwright-core,
// free ports, checks, and a vandrel server on a new installation.
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(import.meta.url);

// playwright-core, or exit 77 (CTest's "skipped") when it is not installed.
export function loadChromium() {
  try {
    return require('playwright-core').chromium;
  } catch {
    console.log('SKIPPED: playwright-core is not installed (npm ci in tests/browser)');
    process.exit(77);
  }
}

export const CHROMIUM = '/usr/bin/chromium';
// Without the background-networking flags a closed network refuses Chromium's
// own connections, many at a time.
export const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
export const IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 '
  + '(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1';
export const SMARTPHONE = 'Mozilla/5.0 (Symbian/3; Series60/5.2 NokiaN8-00/012.002; Profile/MIDP-2.1 '
  + 'Configuration/CLDC-1.1) AppleWebKit/533.4 (KHTML, like Gecko) NokiaBrowser/7.3.0 Mobile Safari/533.4';
export const IPAD = 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 '
  + '(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1';
export const ANDROID_PHONE = 'Mozilla/5.0 (Linux; Android 4.1.2; GT-I9300 Build/JZO54K) AppleWebKit/534.30 '
  + '(KHTML, like Gecko) Version/4.0 Mobile Safari/534.30';
export const WAIT = { timeout: 20000 };

// A loopback port that nothing listens on, taken below the system's ephemeral
// range: a port the system handed out and took back can go to a parallel
// test's own listener or outgoing connection before vandrel binds it (and the
// readiness probe then talks to that test), while one below the range is only
// ever taken by an explicit bind.
function ephemeralLow() {
  try {
    const low = Number(readFileSync('/proc/sys/net/ipv4/ip_local_port_range', 'latin1').trim().split(/\s+/)[0]);
    return low > 2048 ? low : 32768;
  } catch {
    return 32768;
  }
}

function tryListen(port) {
  return new Promise((resolve) => {
    const s = createServer();
    s.once('error', () => resolve(null));
    s.listen(port, '127.0.0.1', () => {
      const { port: bound } = s.address();
      s.close(() => resolve(bound));
    });
  });
}

export async function freePort() {
  const high = ephemeralLow();
  const low = high > 12000 ? 10000 : 1024;
  for (let attempt = 0; attempt < 100; ++attempt) {
    const port = await tryListen(low + Math.floor(Math.random() * (high - low)));
    if (port) return port;
  }
  return tryListen(0);
}

// count distinct free ports.
export async function freePorts(count) {
  const ports = new Set();
  while (ports.size < count) ports.add(await freePort());
  return [...ports];
}

export function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

// Polls until fn gives a truthy value; its last value otherwise.
export async function eventually(fn, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let value;
  while (Date.now() < deadline) {
    value = await fn();
    if (value) return value;
    await new Promise((r) => setTimeout(r, 200));
  }
  return value;
}

// The bodies of the page's posts that carry the asynchronous marker, as
// they are sent: a run with script off must end with none.
export function asyncPosts(page) {
  const posts = [];
  page.on('request', (r) => {
    if (r.method() === 'POST' && (r.postData() || '').includes('__async')) posts.push(r.postData());
  });
  return posts;
}

// A headless Chromium with a profile of its own; options go to playwright.
export async function launch(chromium, options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'vandrel-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: FLAGS, timeout: 60000, ...options,
  });
  const page = context.pages()[0] || await context.newPage();
  return {
    context,
    page,
    async close() {
      await context.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A headless Chromium that presents itself as an iPhone.
export function launchIPhone(chromium) {
  return launch(chromium, {
    userAgent: IPHONE, viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
}

// A headless Chromium that presents itself as a smartphone.
export function launchSmartPhone(chromium) {
  return launch(chromium, {
    userAgent: SMARTPHONE, viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
}

// A headless Chromium that presents itself as an iPad.
export function launchIPad(chromium) {
  return launch(chromium, {
    userAgent: IPAD, viewport: { width: 768, height: 1004 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  });
}

// A headless Chromium that presents itself as an Android phone.
export function launchAndroidPhone(chromium) {
  return launch(chromium, {
    userAgent: ANDROID_PHONE, viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true,
    hasTouch: true,
  });
}

// One statement of the sqlite3 tool on a database file; its output.
function sqlite(file, sql) {
  const r = spawnSync('sqlite3', ['-cmd', '.timeout 10000', file, sql], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`sqlite3 ${sql}: ${r.error || r.stderr}`);
  return r.stdout.trim();
}

// A new installation made by vandrel-init and vandrel serving it on free
// ports, with the simulated exchange's control channel when asked for.
// sms: the administrator sends SMS through the server's gateway (his
// options' mobility switched on before the service starts; the browser
// adds vandrel.smsCookie, the SMS mode of its setup page).
export async function startVandrel(binFolder, { exchange = false, sms = false } = {}) {
  const appFolder = mkdtempSync(join(tmpdir(), 'vandrel-app-'));
  const [httpPort, httpsPort, exchangePort] = await freePorts(3);
  const init = spawnSync(join(binFolder, 'vandrel-init'),
    ['--app-folder', appFolder, '--http-port', String(httpPort), '--https-port', String(httpsPort)],
    { encoding: 'utf8' });
  const match = /administrator password:\s*(\S+)/.exec(init.stdout || '');
  check(init.status === 0 && match, 'vandrel-init makes an installation with an administrator');
  if (sms) {
    // The options' fourth line: [1] CTI mode, [2] mobility.
    const changed = sqlite(join(appFolder, 'Data', 'TrovelDB_Vandrel.db'),
      "UPDATE Users SET C5 = replace(C5, '[2]0[3]', '[2]1[3]') WHERE C0 = 'admin'; SELECT changes();");
    check(changed === '1', 'the administrator sends SMS through the gateway');
  }

  const args = ['--app-folder', appFolder];
  if (exchange) args.push('--exchange-port', String(exchangePort));
  const server = spawn(join(binFolder, 'vandrel'), args, { stdio: ['ignore', 'inherit', 'inherit'] });
  const vandrel = {
    base: `http://127.0.0.1:${httpPort}`,
    password: match[1],
    // One command of the simexchange tool against this server's exchange.
    exchange: (...words) => spawnSync(join(binFolder, 'simexchange'),
      ['--port', String(exchangePort), ...words], { encoding: 'utf8' }),
    smsCookie: { name: `Trovel_Vandrel_Send_SMS_${httpPort}`, value: '1', url: `http://127.0.0.1:${httpPort}` },
    // The SMS the service keeps for the gateway (none listens here).
    queuedSms: () => Number(sqlite(join(appFolder, 'Data', 'MainDatabase.dbe'), 'SELECT count(*) FROM SMSQueue')),
    // Statements on the phonebook database, as another program would run them.
    phonebook: (sql) => sqlite(join(appFolder, 'Data', 'TrovelDB_Vandrel.db'), sql),
    async stop() {
      if (server.exitCode === null) {
        server.kill('SIGTERM');
        await new Promise((r) => { server.once('exit', r); setTimeout(r, 10000); });
      }
      rmSync(appFolder, { recursive: true, force: true });
    },
  };
  // The service starts its web listener some seconds after it starts.
  const deadline = Date.now() + 60000;
  for (;;) {
    if (server.exitCode !== null) throw new Error(`vandrel exited with ${server.exitCode}`);
    try {
      await fetch(`${vandrel.base}/`, { redirect: 'manual' });
      return vandrel;
    } catch {
      if (Date.now() > deadline) {
        await vandrel.stop();
        throw new Error('vandrel did not answer');
      }
      await new Promise((r) => setTimeout(r, 200));
    }
  }
}

// Runs one test body and reports it the way the test runner counts it.
export async function runTest(body) {
  let failed = false;
  try {
    await body();
  } catch (e) {
    failed = true;
    console.error(e.message);
  }
  console.log(failed ? '0 passed, 1 failed' : '1 passed, 0 failed');
  process.exit(failed ? 1 : 0);
}

export function screenshotFolder(folder) {
  mkdirSync(folder, { recursive: true });
  return folder;
}

// What a test does on its page: a screenshot of the whole page (or of the
// window) under `${prefix}_${name}.png`, a full-submit click (the page is
// loaded again), an element's text, and the selector of a static menu's item.
export function pageSteps(page, shots, prefix) {
  const submit = async (selector) => {
    await Promise.all([page.waitForNavigation(WAIT), page.click(selector)]);
  };
  const text = (selector) => page.textContent(selector);
  return {
    shot: (name) => page.screenshot({ path: join(shots, `${prefix}_${name}.png`), fullPage: true }),
    // What the window shows, where the page stands in it.
    view: (name) => page.screenshot({ path: join(shots, `${prefix}_${name}.png`) }),
    submit,
    text,
    menuItem: (control, index) => `button[name="__ev:${control}:item:${index}"]`,
    // Opens a page that fetches itself once more just after it is shown (the
    // classic agenda and call log).
    openRefreshed: async (selector) => {
      const refreshed = page.waitForRequest((r) => r.method() === 'POST'
        && (r.postData() || '').includes('IWTimerRefresh'), WAIT);
      await submit(selector);
      await refreshed;
      await page.waitForLoadState('load');
    },
    // Enter in a box that opens a page which fetches itself once more.
    enterRefreshed: async (selector) => {
      const refreshed = page.waitForRequest((r) => r.method() === 'POST'
        && (r.postData() || '').includes('IWTimerRefresh'), WAIT);
      await pressEnter(page, selector);
      await refreshed;
      await page.waitForLoadState('load');
    },
    // Waits for the desktop page of the families with pictures.
    desktop: async () => {
      await page.waitForSelector('#TIWAdvImage11', WAIT);
      check(await text('#IWLabelHeader') === 'Desktop', 'back on the desktop');
    },
  };
}

// The classic design's help page from the desktop and back (shot name).
export async function classicHelp(page, steps, name) {
  await steps.submit('#TIWAdvImage10');
  await page.waitForSelector('#IWButton6', WAIT);
  check(await page.isEnabled('#IWButton5'), 'help offers the client installer to a logged-on user');
  await steps.shot(name);
  await steps.submit('#IWButton6');
  await steps.desktop();
}

// The call log, opened by open(), on its CTI calls list, which must hold
// the dial to Ana Pop.
export async function callLogOfTheDial(page, steps, open) {
  const menuItem = (index, control = 'TIWIPhoneMenu1') => steps.menuItem(control, index);
  await open();
  await page.waitForSelector(menuItem(3), WAIT);
  check(await page.title() === 'History commands', 'the call log opens');
  await steps.submit(menuItem(3));
  await page.waitForSelector(menuItem(0, 'TIWIPhoneList1'), WAIT);
  const entries = await steps.text('#TIWIPhoneList1');
  check(entries.includes('Ana Pop') && entries.includes('0211234'), 'the CTI call list shows the dial');
}

// The text families' call log from the desktop, its CTI calls list shown:
// it holds the dial of Ana Pop at 0211234.
export function textCallLog(page, steps) {
  return callLogOfTheDial(page, steps, () => steps.submit('#IWButton6'));
}

// The text families' users, help and about pages from the desktop, each
// back to it (desktop waits for the desktop page); shots named in shots.
export async function textInfoPages(page, steps, desktop, shots) {
  const { shot, submit, text } = steps;
  const menuItem = (index, control = 'TIWIPhoneMenu1') => steps.menuItem(control, index);
  await submit('#IWButton7');
  await page.waitForSelector(menuItem(0, 'TIWIPhoneList1'), WAIT);
  check((await text('#TIWIPhoneList1')).includes('Administrator'), 'the users page lists the administrator');
  await shot(shots.users);
  await submit(menuItem(4));
  await desktop();

  await submit('#IWButton10');
  await page.waitForSelector('#IWButton6', WAIT);
  check(await page.isEnabled('#IWButton5'), 'help offers the client installer to a logged-on user');
  await shot(shots.help);
  await submit('#IWButton6');
  await desktop();
  await submit('#IWButton9');
  await page.waitForSelector('#IWLabel5', WAIT);
  check((await text('#IWLabel2')).includes('V1.5'), 'the about page shows the version');
  check((await page.getAttribute('#IWLabel5', 'href')).startsWith('mailto:'), 'the e-mail address is a link');
  await shot(shots.about);
  await submit('#IWButton1');
  await desktop();
}

// The classic design's settings from the desktop: a forward number for the
// desk telephone (typed as forward, saved by Enter in its box), after which
// an outside call rings at 204; the setup page from the menu and back; the
// settings closed. Shots named settingsShot and setupShot.
export async function classicSettingsForward(page, steps, vandrel, forward, settingsShot, setupShot) {
  const { shot, submit, text } = steps;
  const menuItem = (index) => steps.menuItem('TIWIPhoneMenu1', index);
  await submit('#TIWAdvImage5');
  await page.waitForSelector('#IWEditTel1', WAIT);
  check(await text('#IWLabelHeader') === 'Options', 'the settings page opens');
  if (!(await page.isChecked('#IWCheckBox9 input'))) await page.click('#IWCheckBox9 input');
  await page.waitForSelector('#IWEdit4:not([readonly])', WAIT);
  await page.fill('#IWEdit4', forward);
  await shot(settingsShot);
  // Enter in the number saves.
  await pressEnter(page, '#IWEdit4');
  await page.waitForSelector('#IWEdit4', WAIT);
  check(await page.inputValue('#IWEdit4') === '204', 'the forward number is saved without its blanks');
  const redirected = await forwardedCall(vandrel, '0722000111', '204');
  check(redirected, 'an outside call to the desk telephone is forwarded: it rings at 204');

  await submit(menuItem(0));
  await page.waitForSelector('#IWComboBox1', WAIT);
  await shot(setupShot);
  await submit('#IWButton2');
  await page.waitForSelector('#IWEditTel1', WAIT);
  await submit(menuItem(2));
  await steps.desktop();
}

// Dials number through the desk telephone 201 from a contact's CTI picture
// and its confirmation TIWAdvMessageDialog1, until the simulated exchange
// shows the call: the line module builds its table some seconds after the
// start, and until then a dial finds no line and places nothing. asked runs
// once, while the first confirmation is open. The exchange's calls, or ''.
export async function dialThroughDeskPhone(page, vandrel, number, asked = async () => {}) {
  const placed = () => {
    const c = vandrel.exchange('calls').stdout || '';
    return /\t201\t/.test(c) && c.includes(number) ? c : '';
  };
  let calls = '';
  for (let attempt = 0; attempt < 12 && !calls; ++attempt) {
    await page.click('#TIWAdvImageCTIPhone1');
    await page.waitForSelector('#TIWAdvMessageDialog1:not([hidden])', WAIT);
    if (attempt === 0) await asked();
    await page.click('button[name="__ev:TIWAdvMessageDialog1:button:100"]');
    await page.waitForSelector('#TIWAdvMessageDialog1[hidden]', { ...WAIT, state: 'attached' });
    calls = await eventually(placed, 5000);
  }
  return calls;
}

// A text page's open question (IWRegionCTI) as the browser opened it: its
// first line inside the window, and its frame whole inside the side that
// holds it.
export async function questionInView(page) {
  const at = await page.evaluate(() => {
    const region = document.getElementById('IWRegionCTI');
    const line = document.getElementById('IWLabelTel1').getBoundingClientRect();
    const frame = region.getBoundingClientRect();
    const side = region.parentElement.getBoundingClientRect();
    return {
      top: line.top, bottom: line.bottom, height: window.innerHeight, right: frame.right, sideRight: side.right,
    };
  });
  check(at.top >= 0 && at.bottom <= at.height,
    `the question's first line is inside the window (${Math.round(at.top)}..${Math.round(at.bottom)} of ${at.height})`);
  check(at.right <= at.sideRight, `the question's frame ends inside its side (${at.right} <= ${at.sideRight})`);
}

// The text families' dial of number through the desk telephone 201: the
// contact's "CTI Phone" label asks in the page's region and its Dial button
// calls, until the simulated exchange shows the call (as above). Every step
// is a form post (steps: pageSteps). asked runs once, while the first
// question is shown. The exchange's calls, or ''.
export async function dialThroughRegion(page, steps, vandrel, number, asked = async () => {}) {
  const placed = () => {
    const c = vandrel.exchange('calls').stdout || '';
    return /\t201\t/.test(c) && c.includes(number) ? c : '';
  };
  let calls = '';
  for (let attempt = 0; attempt < 12 && !calls; ++attempt) {
    await steps.submit('#IWLabelCTIPhone1');
    await page.waitForSelector('#IWButtonTel1', WAIT);
    check((await steps.text('#IWLabelTel2')) === number, 'the question shows the number');
    if (attempt === 0) await asked();
    await steps.submit('#IWButtonTel1');
    calls = await eventually(placed, 5000);
  }
  return calls;
}

// On a Settings page with pictures: the desk telephone's forward switch on,
// number typed as its forward number and saved through save(); the number
// the page shows afterwards.
export async function saveDeskForward(page, number, save) {
  if (!(await page.isChecked('#TIWIPhoneOnOffButton9 input').catch(() => true))) {
    await page.click('#TIWIPhoneOnOffButton9');
  }
  await page.waitForSelector('#IWEdit4:not([readonly])', WAIT);
  await page.fill('#IWEdit4', number);
  await save();
  await page.waitForSelector('#IWEdit4', WAIT);
  return page.inputValue('#IWEdit4');
}

// An outside call from caller to the desk telephone 201; the exchange's
// calls once it rings at destination (the forward number), or ''.
export async function forwardedCall(vandrel, caller, destination) {
  vandrel.exchange('incoming', '201', caller, 'Outside caller');
  const ringing = new RegExp(`^CALL\\t\\d+\\t\\d+\\t${destination}\\tOFFERING\\tEXTERNAL\\t\\d+\\t${caller}`, 'm');
  return eventually(() => {
    const c = vandrel.exchange('calls').stdout || '';
    return ringing.test(c) ? c : '';
  });
}

// Enter in a text box: focused and the key pressed. navigates: Enter posts
// the page (a full post) and the page it leads to is awaited; false: an
// asynchronous post, whose answer is awaited; by default as the page's
// markup says (the mode of the action the box names).
export async function pressEnter(page, selector, navigates) {
  await page.focus(selector);
  if (navigates === undefined) {
    const mode = await page.$eval(selector, (el) => {
      const holder = el.closest('[data-enter]');
      if (!holder) return 's';
      if (holder.hasAttribute('data-enter-m')) return holder.getAttribute('data-enter-m');
      const ev = holder.getAttribute('data-enter');
      const b = document.querySelector(`button[name="__ev:${ev}"]`);
      return b ? b.getAttribute('data-m') : 's';
    }).catch(() => 's');
    navigates = mode !== 'a';
  }
  if (navigates) {
    await Promise.all([page.waitForNavigation(WAIT), page.keyboard.press('Enter')]);
  } else {
    await Promise.all([page.waitForResponse((r) => r.request().method() === 'POST', WAIT),
      page.keyboard.press('Enter')]);
  }
}

// The desktop's dial dialog of the families with pictures: the number typed
// and Enter pressed in it.
export function dialByDialog(page, number) {
  return async () => {
    await page.click('#TIWAdvImage8');
    await page.waitForSelector('#TIWAdvMessageDialog1:not([hidden])', WAIT);
    await page.fill('#TIWAdvMessageDialog1 input.wf-dinput', number);
    await pressEnter(page, '#TIWAdvMessageDialog1 input.wf-dinput', false);
    await page.waitForSelector('#TIWAdvMessageDialog1[hidden]', { ...WAIT, state: 'attached' });
  };
}

// Dials by dial() until the exchange shows the desk telephone's call (the
// line module builds its table some seconds after the start).
async function placeFromDesk(vandrel, dial) {
  let placed = 0;
  for (let attempt = 0; attempt < 12 && !placed; ++attempt) {
    await dial();
    placed = await eventually(() => deskCalls(vandrel), 5000);
  }
  check(placed === 1, 'Enter in the number dials');
}

async function hangUpDesk(vandrel) {
  const id = (/^CALL\t(\d+)\t\d+\t201\t/m.exec(vandrel.exchange('calls').stdout || '') || [])[1];
  if (id) vandrel.exchange('hangup', id);
  await eventually(() => deskCalls(vandrel) === 0);
}

// Dials by dial() (Enter in a number box), then hangs the call up.
export async function enterDials(vandrel, dial) {
  await placeFromDesk(vandrel, dial);
  await hangUpDesk(vandrel);
}

// The calls the desk telephone 201 placed that stand on the exchange.
export function deskCalls(vandrel) {
  return ((vandrel.exchange('calls').stdout || '').match(/^CALL\t\d+\t\d+\t201\t\w+\tOUTBOUND\t/gm) || []).length;
}

// Dials from the desktop by dial() (Enter in a number box), then reloads
// the page and goes back, as a user refreshing the page would: the exchange
// must show that one call, and the page its state (shown: the display's
// text once the call stands). Hangs the call up.
export async function dialReloadBack(page, vandrel, dial, shown) {
  await placeFromDesk(vandrel, dial);
  check(await eventually(async () => (await page.textContent('#IWLabel1')).includes(shown)),
    `the display shows the call (${shown})`);
  const response = await page.reload(WAIT);
  check(response && response.status() === 200, 'a reload shows the page');
  check(await eventually(async () => (await page.textContent('#IWLabel1')).includes(shown)),
    'the reloaded page shows the call');
  const back = await page.goBack(WAIT);
  check(back && back.status() === 200 && await page.$('#IWLabel1'), 'Back shows a page, not a resubmission');
  check((await page.textContent('#IWLabel1')).includes(shown), 'the page Back shows is the current one');
  // A call the exchange takes stands at once in its list.
  check(deskCalls(vandrel) === 1, 'reload and Back placed no second call');
  await hangUpDesk(vandrel);
}

// Enter in a page's name filter (the agenda's quick filter box, opened by
// open(), or the search page): the list shown after it holds name.
// enter: how Enter is pressed (pressEnter, or a page step that also awaits
// the page's own fetch).
export async function filterByEnter(page, open, name, enter = (selector) => pressEnter(page, selector)) {
  await open();
  await page.waitForSelector('#IWFilterName:visible', WAIT);
  await page.fill('#IWFilterName', name);
  await enter('#IWFilterName');
  await page.waitForSelector('#TIWIPhoneList1:visible', WAIT);
  check((await page.textContent('#TIWIPhoneList1')).includes(name), `Enter in the filter lists ${name}`);
}

// Enter in the users' name field of an edit that prepare() opens (the
// field shown and open): the list shows the name saved.
export async function userSavedByEnter(page, prepare, name) {
  await prepare();
  await page.waitForSelector('#IWEdit0:visible:not([readonly])', WAIT);
  await page.fill('#IWEdit0', name);
  await pressEnter(page, '#IWEdit0');
  await page.waitForSelector('#TIWIPhoneList1:visible', WAIT);
  check((await page.textContent('#TIWIPhoneList1')).includes(name), 'Enter in the users\' fields saves');
}

// The contact shown gets an SMS through the server's gateway (startVandrel's
// sms): its first SMS picture, or label on a page without script, asks for
// the text, and Enter in the text sends it: the question closes and the
// service queues the message.
export async function smsByEnter(page, vandrel) {
  const before = vandrel.queuedSms();
  if (await page.$('#TIWAdvImageSMS1')) {
    const input = '#TIWAdvMessageDialog3 input.wf-dinput';
    await page.click('#TIWAdvImageSMS1');
    await page.waitForSelector('#TIWAdvMessageDialog3:not([hidden])', WAIT);
    await page.fill(input, 'Hello, Ana');
    await pressEnter(page, input, false);
    await page.waitForSelector('#TIWAdvMessageDialog3[hidden]', { ...WAIT, state: 'attached' });
  } else {
    await Promise.all([page.waitForNavigation(WAIT), page.click('#IWLabelSMS1')]);
    await page.waitForSelector('#IWEditTel1', WAIT);
    await page.fill('#IWEditTel1', 'Hello, Ana');
    await pressEnter(page, '#IWEditTel1');
    check(!(await page.isVisible('#IWEditTel1')), 'the SMS question closes');
  }
  check(await eventually(() => vandrel.queuedSms() === before + 1), 'Enter in the SMS text sends it');
}
