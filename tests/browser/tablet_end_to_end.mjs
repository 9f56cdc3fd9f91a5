// End-to-end run of the tablet family on a new installation: the vandrel
// web server with the simulated exchange, headless Chromium as a desktop
// Firefox. "/" leads to the tablet logon page; the administrator logs on,
// opens the personal phonebook from the desktop - the list beside the
// contact's fields - adds a contact through the side panel and dials it
// through the desk telephone (the call is checked on the exchange with the
// simexchange tool), finds the call in the call log beside its contact,
// sets a forward number on the Settings page (an outside call to the desk
// telephone is then redirected there), opens the Setup page, looks at the
// Users and Help pages and logs off. Where the user types, Enter does the
// page's main action: logon, the dial dialog (then a reload and Back place no
// second call), the SMS text, the search, the quick filter, the settings and
// the users' fields. Screenshots of each step go to the screenshot folder.
//   node tablet_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  callLogOfTheDial, check, classicHelp, classicSettingsForward, dialByDialog, dialReloadBack, dialThroughDeskPhone,
  filterByEnter, launch, loadChromium, pageSteps, pressEnter, runTest, screenshotFolder, smsByEnter, startVandrel,
  userSavedByEnter, WAIT,
} from './harness.mjs';

const FIREFOX = 'Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0';
const TABLET_PATHS = ['/tablet', '/ie', '/opera', '/firefox', '/netscape', '/browser'];

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true, sms: true });
  const browser = await launch(chromium, { userAgent: FIREFOX, viewport: { width: 1024, height: 900 } })
    .catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const steps = pageSteps(page, shots, 'tablet');
    const { shot, submit, text, openRefreshed, desktop } = steps;
    const menuItem = (index, control = 'TIWIPhoneMenu1') => steps.menuItem(control, index);

    await browser.context.addCookies([vandrel.smsCookie]);
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    const path = new URL(page.url()).pathname.toLowerCase();
    check(TABLET_PATHS.some((p) => path.startsWith(p)), `a desktop browser is routed to the tablet family (${path})`);
    check((await text('#IWLabelHeader')).includes('Authentification'), 'the logon page shows its heading');
    await shot('1_logon');

    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await pressEnter(page, '#TIWPassword');
    await page.waitForSelector('#TIWAdvImage11', WAIT);
    check(await text('#IWLabelHeader') === 'Desktop', 'the administrator reaches the desktop');
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    check(/^\d\d:\d\d:\d\d$/.test(await text('#TIWClock1')), 'the display runs the clock');
    await shot('2_desktop');

    // Enter in the dial dialog dials; a reload and Back place no second call.
    await dialReloadBack(page, vandrel, dialByDialog(page, '204'), 'DIALING 204');
    await shot('2b_desktop_after_dial');

    await openRefreshed('#TIWAdvImage1');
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
    await page.fill('#IWEdit6', '0722333444');
    await shot('4_new_contact');
    await submit('#TIWAddButton');
    await page.waitForSelector('#TIWIPhoneList1:visible', WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    check((await text('#TIWIPhoneHeader1')).includes('Ana Pop (Personal Agenda)'), 'the title bar names it');
    check(await page.inputValue('#IWEdit0') === 'Ana Pop', 'its fields show beside the list');
    await shot('5_contact');

    // Dial it through the desk telephone.
    const calls = await dialThroughDeskPhone(page, vandrel, '0211234', () => shot('6_dial_confirmation'));
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    await smsByEnter(page, vandrel);
    const callId = (/^CALL\t(\d+)/m.exec(calls) || [])[1];
    if (callId) vandrel.exchange('hangup', callId);

    // Enter in the quick filter and in the search filters.
    await filterByEnter(page, () => submit(menuItem(2)), 'Ana Pop');
    await submit(menuItem(6));
    await desktop();
    await filterByEnter(page, () => submit('#TIWAdvImage4'), 'Ana Pop', steps.enterRefreshed);
    await submit(menuItem(6));
    await desktop();

    // The call log: the CTI calls list beside the contact of its entry.
    await callLogOfTheDial(page, steps, () => openRefreshed('#TIWAdvImage6'));
    check(await page.inputValue('#IWEdit0') === 'Ana Pop', 'the entry\'s contact shows beside the list');
    await shot('7_call_log');
    await submit(menuItem(5));
    await page.waitForSelector('#TIWAdvMessageDialog1:not([hidden])', WAIT);
    await shot('8_call_log_clear_question');
    await submit('button[name="__ev:TIWAdvMessageDialog1:button:101"]');
    await page.waitForSelector(menuItem(6), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'closing the question keeps the list');
    await submit(menuItem(6));
    await desktop();

    // The settings: a forward number for the desk telephone; the setup page.
    await classicSettingsForward(page, steps, vandrel, ' 2 04 ', '9_settings', '10_setup');

    // The users page: the list beside the administrator's fields.
    await submit('#TIWAdvImage7');
    await page.waitForSelector(menuItem(0, 'TIWIPhoneList1'), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Administrator'), 'the users page lists the administrator');
    check(await page.inputValue('#IWEdit1') === 'admin', 'his fields show beside the list');
    check(await text('#IWLabelHeader') === 'Administrator', 'the header names the user shown');
    await shot('11_users');
    await userSavedByEnter(page, () => submit(menuItem(2)), 'Administrator Enter');
    await submit(menuItem(4));
    await desktop();

    // Help, then log off.
    await classicHelp(page, steps, '12_help');
    await submit('#TIWAdvImage11');
    await page.waitForSelector('#TIWUserName', WAIT);
    check((await text('#IWLabelHeader')).includes('Authentification'), 'logging off leads back to the logon page');
    await shot('13_logged_off');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
