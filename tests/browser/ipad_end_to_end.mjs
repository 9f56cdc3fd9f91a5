// End-to-end run of the iPad family on a new installation: the vandrel web
// server with the simulated exchange, headless Chromium as an iPad. "/"
// leads to the iPad logon page; the administrator logs on, opens the
// personal phonebook and adds a contact, which the list shows without the
// page being loaded again, dials it through the desk telephone (the call is
// checked on the exchange), finds the call in the call log, sets a forward
// number on the Settings page (an outside call to the desk telephone then
// rings there), opens the setup and the Users page and logs off. Where the
// user types, Enter does the page's main action (logon, the dial dialog,
// the SMS text, the quick filter, the search, the settings, the users'
// fields). A screenshot of each page goes to the screenshot folder.
//   node ipad_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import { join } from 'node:path';

import {
  check, dialByDialog, dialThroughDeskPhone, enterDials, filterByEnter, forwardedCall, launchIPad, loadChromium,
  pressEnter, runTest, saveDeskForward, screenshotFolder, smsByEnter, startVandrel, userSavedByEnter, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true, sms: true });
  const browser = await launchIPad(chromium).catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const shot = (name) => page.screenshot({ path: join(shots, `ipad_${name}.png`), fullPage: true });
    const submit = async (selector) => {
      await Promise.all([page.waitForNavigation(WAIT), page.click(selector)]);
    };
    const text = (selector) => page.textContent(selector);
    const menuItem = (index) => `button[name="__ev:TIWIPhoneMenu1:item:${index}"]`;

    await browser.context.addCookies([vandrel.smsCookie]);
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/ipad'), 'the iPad user agent is routed to the iPad family');
    check((await text('#TIWIPhoneHeader1')).includes('Authentification'), 'the logon page shows its title bar');
    check((await text('#TIWIPhoneFooter1')).trim() === 'iPad', 'the footer names the device');
    await shot('1_logon');

    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await pressEnter(page, '#TIWPassword');
    await page.waitForSelector('#IWRegion2', WAIT);
    check((await text('#TIWIPhoneHeader1')).includes('Desktop'), 'the administrator reaches the desktop');
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    check(/^\d\d:\d\d:\d\d$/.test(await text('#TIWClock1')), 'the display runs the clock');
    await shot('2_desktop');
    await enterDials(vandrel, dialByDialog(page, '204'));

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
    await page.fill('#IWEdit6', '0722333444');
    // A mark on the document: it survives only while the page is not loaded again.
    await page.evaluate(() => { window.vandrelMark = 1; });
    await page.click('#TIWAddButton');
    await page.waitForSelector('#TIWNewButton:visible', WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    check(await page.evaluate(() => window.vandrelMark === 1), 'without the page being loaded again');
    check((await text('#TIWIPhoneHeader1')).includes('Ana Pop (Personal Agenda)'), 'the title bar names it');
    check((await text('#IWLabelInfoAdd')) === 'Save contact successfully', 'the add box says it was saved');
    await shot('3_agenda');

    // Dial it through the desk telephone, from its fields beside the list.
    await page.click('#TIWcancelButton2');
    await page.waitForSelector('#IWRegionAdauga', { ...WAIT, state: 'hidden' });
    const entry = await page.$$eval('#TIWIPhoneList1 button[name^="__ev:"]',
      (buttons) => buttons.findIndex((b) => b.textContent.includes('Ana Pop')));
    await page.click(`#TIWIPhoneList1 button[name^="__ev:"] >> nth=${entry}`);
    await page.waitForSelector('#TIWAdvImageCTIPhone1:visible', WAIT);
    const calls = await dialThroughDeskPhone(page, vandrel, '0211234', () => shot('4_dial_confirmation'));
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    await smsByEnter(page, vandrel);
    console.log(calls.trim());
    const callId = (/^CALL\t(\d+)/m.exec(calls) || [])[1];
    if (callId) vandrel.exchange('hangup', callId);
    await filterByEnter(page, () => submit(menuItem(2)), 'Ana Pop');
    await submit(menuItem(6));
    await page.waitForSelector('#IWRegion2', WAIT);
    await filterByEnter(page, () => submit('#TIWAdvImage4'), 'Ana Pop');

    // The call in the call log's CTI list, its contact beside it.
    await submit(menuItem(6));
    await page.waitForSelector('#IWRegion2', WAIT);
    await submit('#TIWAdvImage6');
    await page.waitForSelector(menuItem(3), WAIT);
    check(await page.title() === 'Istoric', 'the call log opens');
    await submit(menuItem(3));
    await page.waitForSelector('#TIWIPhoneList1', WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the CTI list holds the call');
    check(await page.inputValue('#IWEdit0') === 'Ana Pop', 'its contact is shown beside the list');
    await shot('5_call_log');
    await submit(menuItem(7));
    await page.waitForSelector('#IWRegion2', WAIT);

    // The settings: a forward number for the desk telephone; the setup.
    await submit('#TIWAdvImage5');
    await page.waitForSelector('#IWEditTel1', WAIT);
    check((await text('#TIWIPhoneHeader1')).includes('Options'), 'the settings page opens');
    check(await saveDeskForward(page, ' 2 04 ', () => pressEnter(page, '#IWEdit4')) === '204',
      'the forward number is saved without its blanks');
    await shot('6_settings');
    const redirected = await forwardedCall(vandrel, '0722000111', '204');
    check(redirected, 'an outside call to the desk telephone is forwarded: it rings at 204');
    await submit(menuItem(0));
    await page.waitForSelector('#IWComboBox1', WAIT);
    await shot('7_setup');
    await submit('#TIWIPhoneButton2');
    await page.waitForSelector('#IWEditTel1', WAIT);
    await submit(menuItem(2));
    await page.waitForSelector('#IWRegion2', WAIT);

    // The users page, then log off.
    await submit('#TIWAdvImage7');
    await page.waitForSelector(menuItem(4), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Administrator'), 'the users page lists the administrator');
    check(await page.inputValue('#IWEdit1') === 'admin', 'the user shown beside the list');
    await shot('8_users');
    await userSavedByEnter(page, () => submit(menuItem(2)), 'Administrator Enter');
    await submit(menuItem(4));
    await page.waitForSelector('#IWRegion2', WAIT);
    await submit('#TIWAdvImage11');
    await page.waitForSelector('#TIWUserName', WAIT);
    await shot('9_logged_off');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
