// End-to-end run of the text phone family with JavaScript off: the vandrel
// web server with the simulated exchange, headless Chromium that runs no
// script. "/" with the Device and Display cookies of a simple display leads
// to the text logon page; the administrator logs on, adds a contact to the
// personal phonebook, opens it, dials it through its "CTI Phone" label and
// the Dial button of the question the page asks (opened with its first line
// in the window, its frame inside the page's side; the call is checked on the
// exchange) and sends it an SMS through the server, goes back and closes
// the phonebook. The call log shows the CTI call and recalls it through the
// page's question; the settings save a forward number (an outside call is
// then redirected there); the users page lists the administrator; help
// and about lead back to the desktop; then the user logs off. Where the user
// types, Enter does the page's main action (logon, the number box - then a
// reload and Back place no second call -, the SMS text, the quick filter,
// the search, the settings with one save, the users' fields). Every step
// is an ordinary form post: none carries the asynchronous marker. A
// screenshot of each page goes to the screenshot folder.
//   node phonetext_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  asyncPosts, check, dialReloadBack, dialThroughRegion, eventually, filterByEnter, forwardedCall,
  launch, loadChromium, pageSteps, pressEnter, questionInView, runTest, screenshotFolder, smsByEnter, startVandrel,
  textCallLog, textInfoPages, userSavedByEnter, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true, sms: true });
  const browser = await launch(chromium, { javaScriptEnabled: false, viewport: { width: 360, height: 640 } })
    .catch(async (e) => { await vandrel.stop(); throw e; });
  const { page, context } = browser;
  try {
    const posted = asyncPosts(page);
    const steps = pageSteps(page, shots, 'phonetext');
    const { shot, submit, text } = steps;
    const menuItem = (index, control = 'TIWIPhoneMenu1') => steps.menuItem(control, index);
    const desktop = async () => {
      await page.waitForSelector('#IWButton11', WAIT);
      check(await page.title() === 'Desktop', 'on the desktop');
    };

    const port = new URL(vandrel.base).port;
    await context.addCookies([...['Device', 'Display'].map((key) => ({
      name: `Trovel_Vandrel_${key}_${port}`, value: '1', url: vandrel.base,
    })), vandrel.smsCookie]);
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/text'), 'a simple display is routed to /Text/');
    await shot('01_logon');
    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await pressEnter(page, '#TIWPassword');
    await desktop();
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    await shot('02_desktop');

    // Enter in the number box dials; a reload and Back place no second call.
    await dialReloadBack(page, vandrel, async () => {
      await page.fill('#IWEditTel', '204');
      await pressEnter(page, '#IWEditTel');
    }, 'DIALING 204');
    await shot('02b_desktop_after_dial');

    // The personal phonebook: a new contact through the menu's add box.
    await submit('#IWButton1');
    await page.waitForSelector(menuItem(3), WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    await shot('03_phonebook');
    await submit(menuItem(3));
    await page.waitForSelector('#IWEdit0', WAIT);
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit5', '0211234');
    await page.fill('#IWEdit6', '0722333444');
    await shot('04_new_contact');
    await submit('#LeftButton');
    await page.waitForSelector('#TIWAddButton', WAIT);
    await submit('#TIWAddButton');
    await page.waitForSelector(menuItem(0), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    await submit(menuItem(1, 'TIWIPhoneList1'));
    check(await page.inputValue('#IWEdit5') === '0211234', 'the contact opens in its fields');
    await shot('05_contact');

    // Its "CTI Phone" label asks in the page; Dial calls from the desk
    // telephone.
    const calls = await dialThroughRegion(page, steps, vandrel, '0211234', async () => {
      await shot('06_question');
      await steps.view('06b_question_in_window');
      await questionInView(page);
    });
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    check(!(await page.isVisible('#IWRegionCTI')), 'the question closes');
    await shot('07_dialled');
    await smsByEnter(page, vandrel);

    await submit('#LeftButton');
    await page.waitForSelector(menuItem(6), WAIT);

    // Enter in the quick filter and in the search filters.
    await filterByEnter(page, () => submit(menuItem(2)), 'Ana Pop');
    await submit(menuItem(6));
    await desktop();
    await filterByEnter(page, () => submit('#IWButton4'), 'Ana Pop');
    await submit(menuItem(6));
    await desktop();

    // The call log: the CTI calls list holds the dial; its recall asks in
    // the page and dials again.
    await textCallLog(page, steps);
    await shot('08_call_log');
    await submit(menuItem(0, 'TIWIPhoneList1'));
    await page.waitForSelector('#BackButton', WAIT);
    check(await page.inputValue('#IWEdit0') === 'Ana Pop', 'the entry shows its contact');
    const dialled = () => ((vandrel.exchange('calls').stdout || '').match(/0211234/g) || []).length;
    const before = dialled();
    await submit('#TIWIPhoneButton1');
    await page.waitForSelector('#IWButtonTel1', WAIT);
    await shot('09_recall');
    await submit('#IWButtonTel1');
    check(await eventually(() => dialled() > before, 5000), 'the recall dials the contact again');
    await submit('#BackButton');
    await page.waitForSelector(menuItem(6), WAIT);
    await submit(menuItem(6));
    await desktop();

    // The settings: a forward number for the desk telephone, its box ticked
    // and its number typed for one save (Enter in the number).
    await submit('#IWButton5');
    await page.waitForSelector('#IWEditTel1', WAIT);
    check(await page.title() === 'Options', 'the settings page opens');
    await page.waitForSelector('#IWEdit4:not([readonly])', WAIT);
    if (!(await page.isChecked('#IWCheckBox9 input'))) await page.click('#IWCheckBox9 input');
    await page.fill('#IWEdit4', ' 2 04 ');
    await shot('10_settings');
    await pressEnter(page, '#IWEdit4');
    check(await page.inputValue('#IWEdit4') === '204', 'the forward number is saved without its blanks');
    check(await forwardedCall(vandrel, '0722000111', '204'), 'an outside call to the desk telephone rings at 204');
    await submit('#IWButton1');
    await page.waitForSelector('#IWComboBox1', WAIT);
    await shot('11_setup');
    await submit('#IWButton2');
    await page.waitForSelector('#IWEditTel1', WAIT);
    await submit('#IWButton3');
    await desktop();

    // Enter in the users' fields saves the administrator's name.
    await submit('#IWButton7');
    await page.waitForSelector(menuItem(4), WAIT);
    await userSavedByEnter(page, () => submit(menuItem(2)), 'Administrator Enter');
    await submit(menuItem(4));
    await desktop();

    // The users page lists the administrator; help and about lead back to
    // the desktop.
    await textInfoPages(page, steps, desktop, { users: '12_users', help: '13_help', about: '14_about' });

    await submit('#IWButton11');
    await page.waitForSelector('#TIWUserName', WAIT);
    await shot('15_logged_off');
    check(posted.length === 0, 'no request is asynchronous');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
