// End-to-end run of the smartphone family on a new installation: the vandrel
// web server with the simulated exchange, headless Chromium as a smartphone.
// "/" leads to the smartphone logon page; the administrator logs on, adds a
// contact to the personal phonebook through the classic menu, dials it
// through the desk telephone (the call is checked on the exchange with the
// simexchange tool), finds it through the search page and the call in the
// call log, sets a forward number on the Settings page (an outside call to
// the desk telephone is then redirected there), looks at the Users, Help and
// About pages and logs off. Where the user types, Enter does the page's
// main action (logon, the dial dialog, the SMS text, the quick filter, the
// search, the settings, the users' fields). A screenshot of each page goes to the
// screenshot folder.
//   node smartphone_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  callLogOfTheDial, check, classicHelp, classicSettingsForward, dialByDialog, dialThroughDeskPhone, enterDials,
  filterByEnter, launchSmartPhone, loadChromium, pageSteps, pressEnter, runTest, screenshotFolder, smsByEnter,
  startVandrel, userSavedByEnter, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true, sms: true });
  const browser = await launchSmartPhone(chromium).catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    const steps = pageSteps(page, shots, 'smartphone');
    const { shot, submit, text, openRefreshed, desktop } = steps;
    const menuItem = (index, control = 'TIWIPhoneMenu1') => steps.menuItem(control, index);

    // Logon.
    await browser.context.addCookies([vandrel.smsCookie]);
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/smartphone'),
      'the smartphone user agent is routed to the smartphone family');
    await shot('01_logon');
    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await pressEnter(page, '#TIWPassword');
    await desktop();
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    await shot('02_desktop');
    await enterDials(vandrel, dialByDialog(page, '204'));

    // The personal phonebook: a new contact through the menu's add box.
    await openRefreshed('#TIWAdvImage1');
    await page.waitForSelector(menuItem(3), WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    check((await text('#TIWIPhoneList1')).includes('No contact'), 'an empty phonebook says so');
    await shot('03_phonebook');
    await submit(menuItem(3));
    await page.waitForSelector('#IWEdit0:visible', WAIT);
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit1', 'Acme');
    await page.fill('#IWEdit5', '0211234');
    await page.fill('#IWEdit6', '0722333444');
    await shot('04_new_contact');
    await submit('#LeftButton');
    await page.waitForSelector('#TIWAddButton:visible', WAIT);
    await submit('#TIWAddButton');
    await page.waitForSelector(menuItem(0), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    await submit(menuItem(1, 'TIWIPhoneList1'));
    await page.waitForSelector('#TIWAdvImageCTIPhone1:visible', WAIT);
    await shot('05_contact');

    // Dial it through the desk telephone.
    const calls = await dialThroughDeskPhone(page, vandrel, '0211234', () => shot('06_dial_confirmation'));
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    await smsByEnter(page, vandrel);
    const callId = (/^CALL\t(\d+)/m.exec(calls) || [])[1];
    if (callId) vandrel.exchange('hangup', callId);
    await submit('#LeftButton');
    await page.waitForSelector(menuItem(6), WAIT);
    await filterByEnter(page, () => submit(menuItem(2)), 'Ana Pop');
    await submit(menuItem(6));
    await desktop();

    // The search page finds the contact by its company: Enter in the box.
    await submit('#TIWAdvImage4');
    await page.waitForSelector('#IWFilterCompany', WAIT);
    await page.fill('#IWFilterCompany', 'Acme');
    await shot('07_search');
    await steps.enterRefreshed('#IWFilterCompany');
    await page.waitForSelector(menuItem(6), WAIT);
    check(await page.inputValue('#IWEdit0') === 'Ana Pop', 'the advanced filter lists the contact');
    await submit(menuItem(6));
    await desktop();

    // The call log: the CTI calls list holds the dial, its entry the contact.
    await callLogOfTheDial(page, steps, () => openRefreshed('#TIWAdvImage6'));
    await shot('08_call_log');
    await submit(menuItem(0, 'TIWIPhoneList1'));
    await page.waitForSelector('#BackButton:visible', WAIT);
    check(await page.inputValue('#IWEdit0') === 'Ana Pop', 'the entry shows its contact');
    await shot('09_call_log_entry');
    await submit('#BackButton');
    await page.waitForSelector(menuItem(6), WAIT);
    await submit(menuItem(6));
    await desktop();

    // The settings: a forward number for the desk telephone; the setup page.
    await classicSettingsForward(page, steps, vandrel, ' 2 04 ', '10_settings', '11_setup');

    // The users page: the administrator and his fields.
    await submit('#TIWAdvImage7');
    await page.waitForSelector(menuItem(0, 'TIWIPhoneList1'), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Administrator'), 'the users page lists the administrator');
    await shot('12_users');
    await submit(menuItem(0, 'TIWIPhoneList1'));
    await page.waitForSelector('#IWEdit0:visible', WAIT);
    check(await page.inputValue('#IWEdit1') === 'admin', 'a tapped user shows his fields');
    await shot('13_user');
    await submit('#LeftButton');
    await page.waitForSelector(menuItem(4), WAIT);
    await userSavedByEnter(page, () => submit(menuItem(2)), 'Administrator Enter');
    await submit(menuItem(4));
    await desktop();

    // Help, then log off.
    await classicHelp(page, steps, '14_help');
    await submit('#TIWAdvImage9');
    await page.waitForSelector('#TIWAdvImage1', WAIT);
    check((await text('#IWLabel2')).includes('V1.5'), 'the about page shows the version');
    await shot('15_about');
    await submit('#IWButton1');
    await desktop();
    await submit('#TIWAdvImage11');
    await page.waitForSelector('#TIWUserName', WAIT);
    check(await text('#IWLabelHeader') === 'Authentification', 'logging off leads back to the logon page');
    await shot('16_logged_off');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
