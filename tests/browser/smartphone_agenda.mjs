// End-to-end: a new installation, the vandrel web server on free ports, and
// headless Chromium as a smartphone: "/" leads to the smartphone logon page,
// the administrator logs on, opens the personal phonebook from the desktop
// and adds a contact through the classic menu and its box, then opens it.
// Screenshots of each page go to the screenshot folder.
//   node smartphone_agenda.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import { join } from 'node:path';

import {
  check, launchSmartPhone, loadChromium, runTest, screenshotFolder, startVandrel, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder);
  const browser = await launchSmartPhone(chromium).catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const shot = (name) => page.screenshot({ path: join(shots, `smartphone_${name}.png`), fullPage: true });
    // Every event of these pages is a full submit: the page is loaded again.
    const submit = async (selector) => {
      await Promise.all([page.waitForNavigation(WAIT), page.click(selector)]);
    };
    const text = (selector) => page.textContent(selector);
    const menuItem = (index) => `button[value="TIWIPhoneMenu1:item:${index}"]`;

    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/smartphone'),
      'the smartphone user agent is routed to the smartphone family');
    check(await text('#IWLabelHeader') === 'Authentification', 'the logon page shows its heading');
    await shot('1_logon');

    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await submit('#IWButton1');
    await page.waitForSelector('#IWRegion2', WAIT);
    check(await text('#IWLabelHeader') === 'Desktop', 'the administrator reaches the desktop');
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    await shot('2_desktop');

    // The phonebook is fetched once more just after it is shown.
    const refreshed = page.waitForRequest((r) => r.method() === 'POST'
      && (r.postData() || '').includes('IWTimerRefresh'), WAIT);
    await submit('#TIWAdvImage1');
    await refreshed;
    await page.waitForLoadState('load');
    await page.waitForSelector(menuItem(3), WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    check((await text('#TIWIPhoneList1')).includes('No contact'), 'an empty phonebook says so');
    await shot('3_phonebook');

    await submit(menuItem(3));
    await page.waitForSelector('#IWEdit0:visible', WAIT);
    check(await text('#LeftButton') === 'Continue', 'the fields of the new contact lead back to the box');
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit1', 'Acme');
    await page.fill('#IWEdit5', '0211234');
    await shot('4_new_contact');
    await submit('#LeftButton');
    await page.waitForSelector('#TIWAddButton:visible', WAIT);
    check(await page.isChecked('#IWCheckBox1 input'),
      'the shown phonebook is ticked');
    await shot('5_add_box');
    await submit('#TIWAddButton');
    await page.waitForSelector(menuItem(0), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    check(await page.inputValue('#IWEdit5') === '0211234', 'and its fields are shown');
    await shot('6_phonebook_with_contact');

    await submit('button[value="TIWIPhoneList1:item:1"]');
    await page.waitForSelector('#TIWAdvImagePhone1:visible', WAIT);
    check(await text('#LeftButton') === 'Contacts', 'a tapped contact shows its fields with the way back');
    await shot('7_contact');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
