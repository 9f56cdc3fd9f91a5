// End-to-end run of the Android tablet family on a new installation: the
// vandrel web server with the simulated exchange, headless Chromium as a
// desktop Chrome. "/" leads to the family on "/Chrome/"; the administrator
// logs on, adds a contact through the agenda's side panel, dials it through
// the desk telephone (the call is checked on the exchange), finds the call
// in the call log and recalls it, sets a forward number on the Settings page
// (an outside call to the desk telephone then rings there), opens the setup,
// adds a restricted user on the Users page and logs off; the restricted user
// is refused the options. Where the user types, Enter does the page's main
// action (logon, the dial dialog, the SMS text, the quick filter, the
// search, the settings, the users' fields). A screenshot of each page goes to the
// screenshot folder.
//   node android_tablet_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  check, dialByDialog, dialThroughDeskPhone, enterDials, eventually, filterByEnter, forwardedCall, launch,
  loadChromium, pageSteps, pressEnter, runTest, saveDeskForward, screenshotFolder, smsByEnter, startVandrel,
  userSavedByEnter, WAIT,
} from './harness.mjs';

const CHROME = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true, sms: true });
  const browser = await launch(chromium, { userAgent: CHROME, viewport: { width: 1024, height: 1100 } })
    .catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const steps = pageSteps(page, shots, 'android_tablet');
    const { shot, submit, text } = steps;
    const menuItem = (index) => steps.menuItem('TIWIPhoneMenu1', index);
    const desktop = '#TIWAdvImage11';
    const logOn = async (login, password) => {
      await page.fill('#TIWUserName', login);
      await page.fill('#TIWPassword', password);
      await pressEnter(page, '#TIWPassword');
      await page.waitForSelector(desktop, WAIT);
    };

    await browser.context.addCookies([vandrel.smsCookie]);
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/chrome'), 'a desktop Chrome is routed to /Chrome/');
    check((await text('#TIWIPhoneFooter1')).includes('Chrome'), 'the footer names the browser');
    await shot('1_logon');

    await logOn('admin', vandrel.password);
    check((await text('#TIWIPhoneHeader1')).includes('Desktop'), 'the administrator reaches the desktop');
    check(/^\d\d:\d\d:\d\d$/.test(await text('#TIWClock1')), 'the display runs the clock');
    await shot('2_desktop');
    await enterDials(vandrel, dialByDialog(page, '204'));

    // A contact added through the side panel, listed after the list loads again.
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
    await page.fill('#IWEdit5', '0211234');
    await page.fill('#IWEdit6', '0722333444');
    await shot('3_new_contact');
    await page.click('#TIWAddButton');
    await page.waitForSelector('#TIWIPhoneList1:visible', WAIT);
    await page.waitForFunction(() => document.querySelector('#TIWIPhoneList1').textContent.includes('Ana Pop'),
      null, WAIT);
    check((await text('#TIWIPhoneHeader1')).includes('Ana Pop (Personal Agenda)'), 'the title bar names it');
    await shot('4_listed');

    // Dial it through the desk telephone, from its fields beside the list.
    const entry = await page.$$eval('#TIWIPhoneList1 button[name^="__ev:"]',
      (buttons) => buttons.findIndex((b) => b.textContent.includes('Ana Pop')));
    await page.click(`#TIWIPhoneList1 button[name^="__ev:"] >> nth=${entry}`);
    await page.waitForSelector('#TIWAdvImageCTIPhone1:visible', WAIT);
    const calls = await dialThroughDeskPhone(page, vandrel, '0211234', () => shot('5_dial_confirmation'));
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    await smsByEnter(page, vandrel);
    const hangUpAll = () => {
      for (const m of (vandrel.exchange('calls').stdout || '').matchAll(/^CALL\t(\d+)/gm)) {
        vandrel.exchange('hangup', m[1]);
      }
    };
    hangUpAll();
    await filterByEnter(page, () => submit(menuItem(2)), 'Ana Pop');
    await submit(menuItem(6));
    await page.waitForSelector(desktop, WAIT);
    await filterByEnter(page, () => submit('#TIWAdvImage4'), 'Ana Pop');
    await submit(menuItem(6));
    await page.waitForSelector(desktop, WAIT);

    // The call in the call log's CTI list, its contact beside it; the recall
    // asks again and dials the recorded number.
    await submit('#TIWAdvImage6');
    await page.waitForSelector(menuItem(6), WAIT);
    check(await page.title() === 'History commands', 'the call log opens');
    check(!(await page.$(menuItem(7))), 'five lists, Delete and Close: no FaceTime');
    await submit(menuItem(3));
    await page.waitForSelector('#TIWIPhoneList1', WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the CTI list holds the call');
    check(await page.inputValue('#IWEdit0') === 'Ana Pop', 'its contact is shown beside the list');
    await shot('6_call_log');
    await page.click('#TIWIPhoneButton1');
    await page.waitForSelector('#TIWAdvMessageDialog2:not([hidden])', WAIT);
    check((await text('#TIWAdvMessageDialog2')).includes('Deskphone'), 'the recall asks, naming the desk telephone');
    await shot('7_recall');
    await page.click('button[name="__ev:TIWAdvMessageDialog2:button:100"]');
    const recalled = await eventually(() => {
      const c = vandrel.exchange('calls').stdout || '';
      return /\t201\t/.test(c) && c.includes('0211234') ? c : '';
    }, 10000);
    check(recalled, 'the recall dials the contact again');
    hangUpAll();
    await submit(menuItem(6));
    await page.waitForSelector(desktop, WAIT);

    // The settings: a forward number for the desk telephone; the setup.
    await submit('#TIWAdvImage5');
    await page.waitForSelector('#IWEditTel1', WAIT);
    check((await text('#TIWIPhoneHeader1')).includes('Options'), 'the settings page opens');
    check(await page.isVisible('#IWLabelDDS1'), 'the key pages are numbered');
    check(await saveDeskForward(page, ' 2 04 ', () => pressEnter(page, '#IWEdit4')) === '204',
      'the forward number is saved without its blanks');
    await shot('8_settings');
    const forwarded = await forwardedCall(vandrel, '0722000111', '204');
    check(forwarded, 'an outside call to the desk telephone is forwarded: it rings at 204');
    hangUpAll();
    await submit(menuItem(0));
    await page.waitForSelector('#IWComboBox1', WAIT);
    await shot('9_setup');
    await submit('#TIWIPhoneButton2');
    await page.waitForSelector('#IWEditTel1', WAIT);
    await submit(menuItem(2));
    await page.waitForSelector(desktop, WAIT);

    // The users page: the restricted user "rita" added.
    await submit('#TIWAdvImage7');
    await page.waitForSelector(menuItem(4), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Administrator'), 'the users page lists the administrator');
    check(await page.inputValue('#IWEdit1') === 'admin', 'the user shown beside the list');
    await userSavedByEnter(page, () => submit(menuItem(2)), 'Administrator Enter');
    await submit(menuItem(1));
    await page.waitForSelector('#TIWSaveDelButton:visible', WAIT);
    await page.fill('#IWEdit0', 'Rita Ene');
    await page.fill('#IWEdit1', 'rita');
    await page.fill('#IWEdit2', 'pw1');
    await page.check('#IWCheckBox1 input');
    await page.check('#IWCheckBox7 input');
    await submit('#TIWSaveDelButton');
    check((await text('#TIWIPhoneList1')).includes('Rita Ene'), 'the restricted user is added');
    await shot('10_users');
    await submit(menuItem(4));
    await page.waitForSelector(desktop, WAIT);
    await submit(desktop);
    await page.waitForSelector('#TIWUserName', WAIT);
    await shot('11_logged_off');

    await logOn('rita', 'pw1');
    await submit('#TIWAdvImage5');
    await page.waitForSelector('#TIWAdvMessageDialog2:visible', WAIT);
    check((await text('#TIWAdvMessageDialog2')).includes('Options'), 'a restricted user is refused the options');
    await shot('12_refused_options');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
