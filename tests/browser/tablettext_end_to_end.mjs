// End-to-end run of the text tablet family with JavaScript off: the vandrel
// web server with the simulated exchange, headless Chromium that runs no
// script. "/" with the Device cookie of a tablet and the Display cookie of
// the simple display leads to the text tablet's logon page; the
// administrator logs on and sees the desktop with its clock and date, opens
// the personal phonebook with the list beside the fields, adds a contact in
// the box beside the fields, dials it through its "CTI Phone" label and the
// Dial button of the question the page asks (the call is checked on the
// exchange) and closes the phonebook; then the filter, the call log with
// the dial, the settings with their setup, the users, help and about, each
// back to the desktop, and logs off. Every step is an ordinary form post:
// none carries the asynchronous marker. A screenshot of each page goes to
// the screenshot folder.
//   node tablettext_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  asyncPosts, check, dialThroughRegion, launch, loadChromium, pageSteps, runTest, screenshotFolder, startVandrel,
  textCallLog, textInfoPages, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true });
  const browser = await launch(chromium, { javaScriptEnabled: false, viewport: { width: 800, height: 700 } })
    .catch(async (e) => { await vandrel.stop(); throw e; });
  const { page, context } = browser;
  try {
    const posted = asyncPosts(page);
    const steps = pageSteps(page, shots, 'tablettext');
    const { shot, submit, text } = steps;
    const menuItem = (index, control = 'TIWIPhoneMenu1') => steps.menuItem(control, index);
    const box = async (selector) => page.locator(selector).boundingBox();

    const port = new URL(vandrel.base).port;
    await context.addCookies([['Device', '2'], ['Display', '1']].map(([key, value]) => ({
      name: `Trovel_Vandrel_${key}_${port}`, value, url: vandrel.base,
    })));
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/textadv'),
      'a tablet with the simple display is routed to /TextAdv/');
    check(await text('#IWLabelHeader') === 'Authentification', 'the logon names itself on the header bar');
    await shot('01_logon');
    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await submit('#IWButton1');

    // The desktop: the display with the clock and today's date.
    await page.waitForSelector('#IWButton11', WAIT);
    check(await page.title() === 'Desktop', 'on the desktop');
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    check(/^\d\d:\d\d:\d\d$/.test((await text('#TIWClock1')).trim()), 'the clock shows the time');
    check(/^\d{4}-\d\d-\d\d$/.test((await text('#TIWDateLabel1')).trim()), 'the date is yyyy-MM-dd');
    await shot('02_desktop');

    // The personal phonebook: the list beside the fields.
    await submit('#IWButton1');
    await page.waitForSelector(menuItem(3), WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    const list = await box('#TIWIPhoneList1');
    const name = await box('#IWEdit0');
    check(list && name && list.x + list.width <= name.x, 'the list stands left of the fields');
    await shot('03_phonebook');

    // A new contact: the add box opens beside the empty fields, no Continue.
    await submit(menuItem(3));
    await page.waitForSelector('#TIWAddButton', WAIT);
    check(await page.isVisible('#IWEdit0') && await page.isEditable('#IWEdit0'), 'the fields stay beside the box');
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit5', '0211234');
    await shot('04_new_contact');
    await submit('#TIWAddButton');
    await page.waitForSelector(menuItem(0), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    check(await page.inputValue('#IWEdit5') === '0211234', 'the reload shows the contact in its fields');
    check((await text('#IWLabelHeader')).startsWith('Ana Pop ('), 'the header names the contact');
    await shot('05_contact');

    // Its "CTI Phone" label asks in the page; Dial calls from the desk
    // telephone.
    const calls = await dialThroughRegion(page, steps, vandrel, '0211234', () => shot('06_question'));
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    check(!(await page.isVisible('#IWRegionCTI')), 'the question closes');
    await shot('07_dialled');

    const desktop = async () => {
      await page.waitForSelector('#IWButton11', WAIT);
      check(await page.title() === 'Desktop', 'on the desktop');
    };
    await submit(menuItem(6));
    await desktop();
    await shot('08_desktop_again');

    // The filter and back.
    await submit('#IWButton4');
    await page.waitForSelector('#IWComboBox1', WAIT);
    check(await page.title() === 'Advanced filter', 'the filter opens');
    check((await text('#IWComboBox1')).includes('Personal Agenda'), 'it offers the phonebooks');
    await shot('09_search');
    await submit('#TIWIPhoneButton3');
    await desktop();

    // The call log's CTI list holds the dial.
    await textCallLog(page, steps);
    await shot('10_call_log');
    await submit(menuItem(6));
    await desktop();

    // The settings, the setup from their menu and back.
    await submit('#IWButton5');
    await page.waitForSelector('#IWEditTel1', WAIT);
    check(await text('#IWLabelHeader') === 'Options', 'the settings page opens');
    await shot('11_settings');
    await submit(menuItem(0));
    await page.waitForSelector('#IWComboBox1', WAIT);
    await shot('12_setup');
    await submit('#IWButton2');
    await page.waitForSelector('#IWEditTel1', WAIT);
    await submit(menuItem(2));
    await desktop();

    // The users page lists the administrator; help and about lead back to
    // the desktop.
    await textInfoPages(page, steps, desktop, { users: '13_users', help: '14_help', about: '15_about' });

    await submit('#IWButton11');
    await page.waitForSelector('#TIWUserName', WAIT);
    await shot('16_logged_off');
    check(posted.length === 0, 'no request is asynchronous');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
