// End-to-end run of the text phone family with JavaScript off: the vandrel
// web server with the simulated exchange, headless Chromium that runs no
// script. "/" with the Device and Display cookies of a simple display leads
// to the text logon page; the administrator logs on, adds a contact to the
// personal phonebook, opens it, dials it through its "CTI Phone" label and
// the Dial button of the question the page asks (the call is checked on the
// exchange), goes back, closes the phonebook and logs off. Every step is an ordinary form post: none carries the asynchronous
// marker. A screenshot of each page goes to the screenshot folder.
//   node phonetext_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  check, eventually, launch, loadChromium, pageSteps, runTest, screenshotFolder, startVandrel, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true });
  const browser = await launch(chromium, { javaScriptEnabled: false, viewport: { width: 360, height: 640 } })
    .catch(async (e) => { await vandrel.stop(); throw e; });
  const { page, context } = browser;
  try {
    const asyncPosts = [];
    page.on('request', (r) => {
      if (r.method() === 'POST' && (r.postData() || '').includes('__async')) asyncPosts.push(r.postData());
    });
    const steps = pageSteps(page, shots, 'phonetext');
    const { shot, submit, text } = steps;
    const menuItem = (index, control = 'TIWIPhoneMenu1') => steps.menuItem(control, index);
    const desktop = async () => {
      await page.waitForSelector('#IWButton11', WAIT);
      check(await page.title() === 'Desktop', 'on the desktop');
    };

    const port = new URL(vandrel.base).port;
    await context.addCookies(['Device', 'Display'].map((key) => ({
      name: `Trovel_Vandrel_${key}_${port}`, value: '1', url: vandrel.base,
    })));
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/text'), 'a simple display is routed to /Text/');
    await shot('01_logon');
    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await submit('#IWButton1');
    await desktop();
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    await shot('02_desktop');

    // The personal phonebook: a new contact through the menu's add box.
    await submit('#IWButton1');
    await page.waitForSelector(menuItem(3), WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    await shot('03_phonebook');
    await submit(menuItem(3));
    await page.waitForSelector('#IWEdit0', WAIT);
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit5', '0211234');
    await shot('04_new_contact');
    await submit('#LeftButton');
    await page.waitForSelector('#TIWAddButton', WAIT);
    await submit('#TIWAddButton');
    await page.waitForSelector(menuItem(0), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    await submit(menuItem(1, 'TIWIPhoneList1'));
    check(await page.inputValue('#IWEdit5') === '0211234', 'the contact opens in its fields');
    await shot('05_contact');

    // Its "CTI Phone" label asks in the page; Dial calls from the desk
    // telephone. The line module builds its table some seconds after the start.
    const placed = () => {
      const c = vandrel.exchange('calls').stdout || '';
      return /\t201\t/.test(c) && c.includes('0211234') ? c : '';
    };
    let calls = '';
    for (let attempt = 0; attempt < 12 && !calls; ++attempt) {
      await submit('#IWLabelCTIPhone1');
      await page.waitForSelector('#IWButtonTel1', WAIT);
      check((await text('#IWLabelTel2')) === '0211234', 'the question shows the number');
      if (attempt === 0) await shot('06_question');
      await submit('#IWButtonTel1');
      calls = await eventually(placed, 5000);
    }
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    check(!(await page.isVisible('#IWRegionCTI')), 'the question closes');
    await shot('07_dialled');

    await submit('#LeftButton');
    await page.waitForSelector(menuItem(6), WAIT);
    await submit(menuItem(6));
    await desktop();

    await submit('#IWButton11');
    await page.waitForSelector('#TIWUserName', WAIT);
    await shot('08_logged_off');
    check(asyncPosts.length === 0, 'no request is asynchronous');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
