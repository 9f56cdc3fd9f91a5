// End-to-end: a new installation, the vandrel web server on free ports, and
// headless Chromium as a desktop Chrome: "/" leads to the Android tablet
// family on "/Chrome/", the administrator logs on, opens the personal
// phonebook beside the contact's fields and adds a contact through the side
// panel, listed after the list loads again. A restricted user (added on the
// iPad's users page) is refused the options with the notice. Screenshots of
// each step go to the screenshot folder.
//   node android_tablet_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  check, launch, launchIPad, loadChromium, pageSteps, runTest, screenshotFolder, startVandrel, WAIT,
} from './harness.mjs';

const CHROME = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

// The administrator adds the restricted user "rita" on the iPad's users page.
async function addRestrictedUser(vandrel) {
  const ipad = await launchIPad(chromium);
  try {
    const { page } = ipad;
    const { submit } = pageSteps(page, shots, 'android_tablet');
    const menuItem = (index) => `button[value="TIWIPhoneMenu1:item:${index}"]`;
    await page.goto(`${vandrel.base}/iPad/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await submit('#TIWIPhoneButton1');
    await page.waitForSelector('#TIWAdvImage7', WAIT);
    await submit('#TIWAdvImage7');
    await page.waitForSelector(menuItem(1), WAIT);
    await submit(menuItem(1));
    await page.waitForSelector('#TIWSaveDelButton:visible', WAIT);
    await page.fill('#IWEdit0', 'Rita Ene');
    await page.fill('#IWEdit1', 'rita');
    await page.fill('#IWEdit2', 'pw1');
    await page.check('#IWCheckBox1 input');
    await page.check('#IWCheckBox7 input');
    await submit('#TIWSaveDelButton');
    check((await page.textContent('#TIWIPhoneList1')).includes('Rita Ene'), 'the restricted user is added');
  } finally {
    await ipad.close();
  }
}

await runTest(async () => {
  const vandrel = await startVandrel(binFolder);
  const browser = await launch(chromium, { userAgent: CHROME, viewport: { width: 1024, height: 1100 } })
    .catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const steps = pageSteps(page, shots, 'android_tablet');
    const { shot, submit, text } = steps;
    const menuItem = (index) => steps.menuItem('TIWIPhoneMenu1', index);
    const logOn = async (login, password) => {
      await page.fill('#TIWUserName', login);
      await page.fill('#TIWPassword', password);
      await submit('#TIWIPhoneButton1');
      await page.waitForSelector('#TIWAdvImage11', WAIT);
    };

    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/chrome'), 'a desktop Chrome is routed to /Chrome/');
    check((await text('#TIWIPhoneFooter1')).includes('Chrome'), 'the footer names the browser');
    await shot('1_logon');

    await logOn('admin', vandrel.password);
    check((await text('#TIWIPhoneHeader1')).includes('Desktop'), 'the administrator reaches the desktop');
    check(/^\d\d:\d\d:\d\d$/.test(await text('#TIWClock1')), 'the display runs the clock');
    await shot('2_desktop');

    await submit('#TIWAdvImage1');
    await page.waitForSelector(menuItem(3), WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    check(await page.isVisible('#TIWIPhoneList1') && await page.isVisible('#IWEdit0'),
      'the list and the contact\'s fields side by side');
    await submit(menuItem(3));
    await page.waitForSelector('#TIWAddButton:visible', WAIT);
    check(!(await page.isVisible('#TIWIPhoneList1')), 'the side panel takes the list\'s place');
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit1', 'Acme');
    await shot('3_new_contact');
    await page.click('#TIWAddButton');
    await page.waitForSelector('#TIWIPhoneList1:visible', WAIT);
    await page.waitForFunction(() => document.querySelector('#TIWIPhoneList1').textContent.includes('Ana Pop'),
      null, WAIT);
    check((await text('#TIWIPhoneHeader1')).includes('Ana Pop (Personal Agenda)'), 'the title bar names it');
    await shot('4_listed');

    await submit(menuItem(6));
    await page.waitForSelector('#TIWAdvImage11', WAIT);
    await submit('#TIWAdvImage11');
    await page.waitForSelector('#TIWUserName', WAIT);

    await addRestrictedUser(vandrel);
    await logOn('rita', 'pw1');
    await submit('#TIWAdvImage5');
    await page.waitForSelector('#TIWAdvMessageDialog2:visible', WAIT);
    check((await text('#TIWAdvMessageDialog2')).includes('Options'), 'a restricted user is refused the options');
    await shot('5_refused_options');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
