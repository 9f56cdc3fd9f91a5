// End-to-end: a new installation, the vandrel web server on free ports, and
// headless Chromium as a desktop Firefox: "/" leads to the tablet logon
// page, the administrator logs on, opens the personal phonebook from the
// desktop - the list beside the contact's fields - and adds a contact through
// the side panel. Screenshots of each step go to the screenshot folder.
//   node tablet_agenda.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  check, launch, loadChromium, pageSteps, runTest, screenshotFolder, startVandrel, WAIT,
} from './harness.mjs';

const FIREFOX = 'Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0';
const TABLET_PATHS = ['/tablet', '/ie', '/opera', '/firefox', '/netscape', '/browser'];

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder);
  const browser = await launch(chromium, { userAgent: FIREFOX, viewport: { width: 1024, height: 900 } })
    .catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const steps = pageSteps(page, shots, 'tablet');
    const { shot, submit, text } = steps;
    const menuItem = (index) => steps.menuItem('TIWIPhoneMenu1', index);

    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    const path = new URL(page.url()).pathname.toLowerCase();
    check(TABLET_PATHS.some((p) => path.startsWith(p)), `a desktop browser is routed to the tablet family (${path})`);
    check((await text('#IWLabelHeader')).includes('Authentification'), 'the logon page shows its heading');
    await shot('1_logon');

    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await submit('#IWButton1');
    await page.waitForSelector('#TIWAdvImage11', WAIT);
    check(await text('#IWLabelHeader') === 'Desktop', 'the administrator reaches the desktop');
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    check(/^\d\d:\d\d:\d\d$/.test(await text('#TIWClock1')), 'the display runs the clock');
    await shot('2_desktop');

    // The page asks for itself once more just after it is shown.
    const refreshed = page.waitForRequest((r) => r.method() === 'POST'
      && (r.postData() || '').includes('IWTimerRefresh'), WAIT);
    await submit('#TIWAdvImage1');
    await refreshed;
    await page.waitForLoadState('load');
    await page.waitForSelector(menuItem(3), WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    check((await text('#TIWIPhoneList1')).includes('No contact'), 'an empty phonebook says so');
    check(await page.isVisible('#TIWIPhoneList1') && await page.isVisible('#IWEdit0'),
      'the list and the contact\'s fields side by side');
    await shot('3_phonebook');

    await submit(menuItem(3));
    await page.waitForSelector('#TIWAddButton:visible', WAIT);
    check(!(await page.isVisible('#TIWIPhoneList1')), 'the side panel takes the list\'s place');
    check(await page.isChecked('#IWCheckBox1 input'), 'the shown phonebook is ticked');
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit1', 'Acme');
    await page.fill('#IWEdit5', '0211234');
    await shot('4_new_contact');
    await submit('#TIWAddButton');
    await page.waitForSelector('#TIWIPhoneList1:visible', WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    check((await text('#TIWIPhoneHeader1')).includes('Ana Pop (Personal Agenda)'), 'the title bar names it');
    check(await page.inputValue('#IWEdit0') === 'Ana Pop', 'its fields show beside the list');
    await shot('5_contact');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
