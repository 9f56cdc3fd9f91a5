// End-to-end run of the Android phone family on a new installation: the
// vandrel web server with the simulated exchange, headless Chromium as an
// Android phone. "/" leads to the Android phone logon page; the
// administrator logs on, opens the personal phonebook, adds a contact, dials
// it through the desk telephone (the call is checked on the exchange), finds
// the call in the call log, which has no FaceTime list, and logs off. Where
// the user types, Enter does the page's main action (logon, the dial
// dialog, the SMS text, the quick filter, the search, the settings, the
// users' fields). A screenshot of each page goes to the screenshot folder.
//   node android_phone_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  check, dialByDialog, dialThroughDeskPhone, enterDials, filterByEnter, launchAndroidPhone, loadChromium, pageSteps,
  pressEnter, runTest, saveDeskForward, screenshotFolder, smsByEnter, startVandrel, userSavedByEnter, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true, sms: true });
  const browser = await launchAndroidPhone(chromium).catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const { shot, submit, text, menuItem } = pageSteps(page, shots, 'android_phone');

    // Logon.
    await browser.context.addCookies([vandrel.smsCookie]);
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/android'),
      'the Android phone user agent is routed to the Android phone family');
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
    await submit('#TIWIButtonMenu4');
    await page.waitForSelector('#IWEdit0:visible', WAIT);
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit5', '0211234');
    await page.fill('#IWEdit6', '0722333444');
    await page.click('#TIWIPhoneButton1');
    await page.waitForSelector('#TIWAddButton:visible', WAIT);
    await submit('#TIWAddButton');
    await page.waitForSelector(menuItem('TIWIPhoneList1', 1), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the contact is added to the list');
    // The list view fills the page: nothing blank below it on a 360 × 640 screen.
    const list = await page.evaluate(() => ({
      bottom: document.querySelector('#TIWIPhoneList1').getBoundingClientRect().bottom + window.scrollY,
      screen: window.innerHeight,
    }));
    check(list.bottom >= list.screen, `the list reaches the bottom of the screen (${list.bottom} of ${list.screen})`);
    await shot('3_phonebook');

    // Dial it through the desk telephone.
    const entry = await page.$$eval('#TIWIPhoneList1 button[name^="__ev:"]',
      (buttons) => buttons.findIndex((b) => b.textContent.includes('Ana Pop')));
    await page.click(`#TIWIPhoneList1 button[name^="__ev:"] >> nth=${entry}`);
    await page.waitForSelector('#TIWAdvImageCTIPhone1:visible', WAIT);
    // The details view holds all twenty fields: none is cut off inside it.
    const details = await page.evaluate(() => {
      const region = document.querySelector('#TIWIPhoneScrollRegion1').getBoundingClientRect();
      const last = document.querySelector('#IWEdit19').getBoundingClientRect();
      return { regionBottom: region.bottom, lastBottom: last.bottom };
    });
    check(details.lastBottom <= details.regionBottom,
      `the last field stands inside the details view (${details.lastBottom} of ${details.regionBottom})`);
    await shot('3_contact');
    const calls = await dialThroughDeskPhone(page, vandrel, '0211234', () => shot('4_dial_confirmation'));
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    await smsByEnter(page, vandrel);
    console.log(calls.trim());
    const callId = (/^CALL\t(\d+)/m.exec(calls) || [])[1];
    if (callId) vandrel.exchange('hangup', callId);

    // Back to the list: Enter in the quick filter; to the desktop: Enter in
    // the search; the call in the call log's CTI list.
    await page.click('#TIWIPhoneButton1');
    await page.waitForSelector('#TIWIButtonMenu3:visible', WAIT);
    await filterByEnter(page, () => submit('#TIWIButtonMenu7'), 'Ana Pop');
    await submit('#TIWIButtonMenu3');
    await page.waitForSelector('#IWRegion2', WAIT);
    await filterByEnter(page, () => submit('#TIWAdvImage4'), 'Ana Pop');
    await submit('#TIWIButtonMenu3');
    await page.waitForSelector('#IWRegion2', WAIT);
    await submit('#TIWAdvImage6');
    await page.waitForSelector('#TIWIButtonMenu5', WAIT);
    check(await page.title() === 'History commands', 'the call log opens under page text 70');
    check(await page.$('#TIWIButtonMenu6') === null, 'the call log has no FaceTime list');
    await submit('#TIWIButtonMenu5');
    await page.waitForSelector('#TIWIPhoneList1', WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the CTI list holds the call');
    await shot('5_call_log');

    // Close the call log. The settings: Enter saves a forward number; the
    // users: Enter saves the administrator's name.
    await submit('#TIWIButtonMenu4');
    await page.waitForSelector('#IWRegion2', WAIT);
    await submit('#TIWAdvImage5');
    await page.waitForSelector('#IWEditTel1', WAIT);
    check(await saveDeskForward(page, '204', () => pressEnter(page, '#IWEdit4')) === '204',
      'Enter in the settings saves');
    await submit(menuItem('TIWIPhoneMenu1', 2));
    await page.waitForSelector('#IWRegion2', WAIT);
    await submit('#TIWAdvImage7');
    await page.waitForSelector('#TIWIPhoneList1', WAIT);
    await userSavedByEnter(page, () => submit('#TIWIButtonMenu5'), 'Administrator Enter');
    await submit('#TIWIButtonMenu2');
    await page.waitForSelector('#IWRegion2', WAIT);

    // Log off.
    await submit('#TIWAdvImage11');
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/android'), 'logging off stays in the family');
    await shot('6_logged_off');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
