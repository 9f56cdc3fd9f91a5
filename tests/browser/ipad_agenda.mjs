// End-to-end: a new installation, the vandrel web server on free ports, and
// headless Chromium as an iPad: "/" leads to the iPad logon page, the
// administrator logs on, opens the personal phonebook from the desktop and
// adds a contact, which the list shows without the page being loaded again.
// Screenshots of the three pages go to the screenshot folder.
//   node ipad_agenda.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import { join } from 'node:path';

import {
  check, launchIPad, loadChromium, runTest, screenshotFolder, startVandrel, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder);
  const browser = await launchIPad(chromium).catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const shot = (name) => page.screenshot({ path: join(shots, `ipad_${name}.png`), fullPage: true });
    const submit = async (selector) => {
      await Promise.all([page.waitForNavigation(WAIT), page.click(selector)]);
    };
    const text = (selector) => page.textContent(selector);
    const menuItem = (index) => `button[value="TIWIPhoneMenu1:item:${index}"]`;

    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/ipad'), 'the iPad user agent is routed to the iPad family');
    check((await text('#TIWIPhoneHeader1')).includes('Authentification'), 'the logon page shows its title bar');
    check((await text('#TIWIPhoneFooter1')).trim() === 'iPad', 'the footer names the device');
    await shot('1_logon');

    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await submit('#TIWIPhoneButton1');
    await page.waitForSelector('#IWRegion2', WAIT);
    check((await text('#TIWIPhoneHeader1')).includes('Desktop'), 'the administrator reaches the desktop');
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    check(/^\d\d:\d\d:\d\d$/.test(await text('#TIWClock1')), 'the display runs the clock');
    await shot('2_desktop');

    await submit('#TIWAdvImage1');
    await page.waitForSelector(menuItem(3), WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    check((await text('#TIWIPhoneList1')).includes('No contact'), 'an empty phonebook says so');

    await submit(menuItem(3));
    await page.waitForSelector('#TIWAddButton:visible', WAIT);
    check(await page.isChecked('#IWCheckBox1 input'), 'the shown phonebook is ticked');
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit1', 'Acme');
    await page.fill('#IWEdit5', '0211234');
    // A mark on the document: it survives only while the page is not loaded again.
    await page.evaluate(() => { window.vandrelMark = 1; });
    await page.click('#TIWAddButton');
    await page.waitForSelector('#TIWNewButton:visible', WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    check(await page.evaluate(() => window.vandrelMark === 1), 'without the page being loaded again');
    check((await text('#TIWIPhoneHeader1')).includes('Ana Pop (Personal Agenda)'), 'the title bar names it');
    check((await text('#IWLabelInfoAdd')) === 'Save contact successfully', 'the add box says it was saved');
    await shot('3_agenda');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
