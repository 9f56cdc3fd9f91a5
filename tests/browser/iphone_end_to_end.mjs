// End-to-end run of the iPhone family on a new installation: the vandrel web
// server with the simulated exchange, headless Chromium as an iPhone. The
// administrator logs on, opens the personal phonebook, adds a contact, dials
// it through the desk telephone (the call is checked on the exchange with
// the simexchange tool), sets a forward number on the Settings page (an
// outside call to the desk telephone is then redirected there), looks at
// the Users page and logs off. Where the user types, Enter does the page's
// main action (logon, the dial dialog, the SMS text, the quick filter, the
// search, the settings, the users' fields). A screenshot of each page goes to the
// screenshot folder.
//   node iphone_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  check, dialByDialog, dialThroughDeskPhone, enterDials, filterByEnter, forwardedCall, launchIPhone, loadChromium,
  pageSteps, pressEnter, runTest, saveDeskForward, screenshotFolder, smsByEnter, startVandrel, userSavedByEnter, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true, sms: true });
  const browser = await launchIPhone(chromium).catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const { shot, submit, text, menuItem } = pageSteps(page, shots, 'iphone_e2e');

    // Logon.
    await browser.context.addCookies([vandrel.smsCookie]);
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    await shot('1_logon');
    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await pressEnter(page, '#TIWPassword');
    await page.waitForSelector('#IWRegion2', WAIT);
    check(await text('#IWLabelHeader') === 'Desktop', 'the administrator logs on and reaches the desktop');
    await shot('2_desktop');
    await enterDials(vandrel, dialByDialog(page, '204'));

    // The personal phonebook: a new contact.
    await submit('#TIWAdvImage1');
    await page.waitForSelector('#TIWIPhoneList1', WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    await shot('3_phonebook');
    await submit('#TIWIButtonMenu4');
    await page.waitForSelector('#IWEdit0:visible', WAIT);
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit5', '0211234');
    await page.fill('#IWEdit6', '0722333444');
    await shot('4_new_contact');
    await page.click('#TIWIPhoneButton1');
    await page.waitForSelector('#TIWAddButton:visible', WAIT);
    await submit('#TIWAddButton');
    await page.waitForSelector(menuItem('TIWIPhoneList1', 1), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the contact is added to the list');
    await shot('5_phonebook_with_contact');

    // Dial it through the desk telephone.
    const entry = await page.$$eval('#TIWIPhoneList1 button[name^="__ev:"]',
      (buttons) => buttons.findIndex((b) => b.textContent.includes('Ana Pop')));
    await page.click(`#TIWIPhoneList1 button[name^="__ev:"] >> nth=${entry}`);
    await page.waitForSelector('#TIWAdvImageCTIPhone1:visible', WAIT);
    const calls = await dialThroughDeskPhone(page, vandrel, '0211234', () => shot('6_dial_confirmation'));
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    await smsByEnter(page, vandrel);
    console.log(calls.trim());
    await shot('7_dialled');
    const callId = (/^CALL\t(\d+)/m.exec(calls) || [])[1];
    if (callId) vandrel.exchange('hangup', callId);

    // Back to the list: Enter in the quick filter; to the desktop: Enter in
    // the search; then the settings: a forward number for the desk telephone.
    await page.click('#TIWIPhoneButton1');
    await page.waitForSelector('#TIWIButtonMenu3:visible', WAIT);
    await filterByEnter(page, () => submit('#TIWIButtonMenu7'), 'Ana Pop');
    await submit('#TIWIButtonMenu3');
    await page.waitForSelector('#IWRegion2', WAIT);
    await filterByEnter(page, () => submit('#TIWAdvImage4'), 'Ana Pop');
    await submit('#TIWIButtonMenu3');
    await page.waitForSelector('#IWRegion2', WAIT);
    await submit('#TIWAdvImage5');
    await page.waitForSelector('#IWEditTel1', WAIT);
    check(await text('#IWLabelHeader') === 'Options', 'the settings page opens');
    await shot('8_settings');
    check(await saveDeskForward(page, ' 2 04 ', () => pressEnter(page, '#IWEdit4')) === '204',
      'the forward number is saved without its blanks');
    await shot('9_settings_saved');
    const redirected = await forwardedCall(vandrel, '0722000111', '204');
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
    await userSavedByEnter(page, () => submit('#TIWIButtonMenu5'), 'Administrator Enter');
    await submit('#TIWIButtonMenu2');
    await page.waitForSelector('#IWRegion2', WAIT);
    await submit('#TIWAdvImage11');
    await page.waitForSelector('#TIWUserName', WAIT);
    check(await text('#IWLabelHeader') === 'Authentification', 'logging off leads back to the logon page');
    await shot('12_logged_off');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
