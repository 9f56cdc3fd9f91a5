// End-to-end run of the text tablet family with JavaScript off: the vandrel
// web server with the simulated exchange, headless Chromium that runs no
// script. "/" with the Device cookie of a tablet and the Display cookie of
// the simple display leads to the text tablet's logon page; the
// administrator logs on and sees the desktop with its clock and date, opens
// the personal phonebook with the list beside the fields, adds a contact in
// the box beside the fields, dials it through its "CTI Phone" label and the
// Dial button of the question the page asks (the call is checked on the
// exchange) and closes the phonebook; then the filter, the call log with
// the dial, the settings with their setup, the users, help and about, each
// back to the desktop, and logs off. Where the user types, Enter does the
// page's main action (logon, the number box, the SMS text, the quick
// filter, the filter, the settings, the users' fields); the question stands beside the fields,
// a long title keeps its start. Every step is an ordinary form post: none
// carries the asynchronous marker. A screenshot of each page goes to
// the screenshot folder.
//   node tablettext_end_to_end.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  asyncPosts, check, dialThroughRegion, enterDials, filterByEnter, forwardedCall, launch, loadChromium, pageSteps,
  pressEnter, questionInView, runTest, screenshotFolder, smsByEnter, startVandrel, textCallLog, textInfoPages,
  userSavedByEnter, WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder, { exchange: true, sms: true });
  const browser = await launch(chromium, { javaScriptEnabled: false, viewport: { width: 800, height: 700 } })
    .catch(async (e) => { await vandrel.stop(); throw e; });
  const { page, context } = browser;
  try {
    const posted = asyncPosts(page);
    const steps = pageSteps(page, shots, 'tablettext');
    const { shot, submit, text } = steps;
    const menuItem = (index, control = 'TIWIPhoneMenu1') => steps.menuItem(control, index);
    const box = async (selector) => page.locator(selector).boundingBox();

    const port = new URL(vandrel.base).port;
    await context.addCookies([...[['Device', '2'], ['Display', '1']].map(([key, value]) => ({
      name: `Trovel_Vandrel_${key}_${port}`, value, url: vandrel.base,
    })), vandrel.smsCookie]);
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', WAIT);
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/textadv'),
      'a tablet with the simple display is routed to /TextAdv/');
    check(await text('#IWLabelHeader') === 'Authentification', 'the logon names itself on the header bar');
    await shot('01_logon');
    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await pressEnter(page, '#TIWPassword');

    // The desktop: the display with the clock and today's date.
    await page.waitForSelector('#IWButton11', WAIT);
    check(await page.title() === 'Desktop', 'on the desktop');
    check(await text('#IWLabel1') === 'Administrator', 'the display shows the user');
    check(/^\d\d:\d\d:\d\d$/.test((await text('#TIWClock1')).trim()), 'the clock shows the time');
    check(/^\d{4}-\d\d-\d\d$/.test((await text('#TIWDateLabel1')).trim()), 'the date is yyyy-MM-dd');
    await shot('02_desktop');

    // Enter in the number box dials.
    await enterDials(vandrel, async () => {
      await page.fill('#IWEditTel', '204');
      await pressEnter(page, '#IWEditTel');
    });

    // The personal phonebook: the list beside the fields.
    await submit('#IWButton1');
    await page.waitForSelector(menuItem(3), WAIT);
    check(/personal/i.test(await page.title()), 'the personal phonebook opens');
    const list = await box('#TIWIPhoneList1');
    const name = await box('#IWEdit0');
    check(list && name && list.x + list.width <= name.x, 'the list stands left of the fields');
    await shot('03_phonebook');

    // A new contact: the add box opens beside the empty fields, no Continue.
    await submit(menuItem(3));
    await page.waitForSelector('#TIWAddButton', WAIT);
    check(await page.isVisible('#IWEdit0') && await page.isEditable('#IWEdit0'), 'the fields stay beside the box');
    await page.fill('#IWEdit0', 'Ana Pop');
    await page.fill('#IWEdit5', '0211234');
    await page.fill('#IWEdit6', '0722333444');
    await shot('04_new_contact');
    await submit('#TIWAddButton');
    await page.waitForSelector(menuItem(0), WAIT);
    check((await text('#TIWIPhoneList1')).includes('Ana Pop'), 'the new contact is listed');
    check(await page.inputValue('#IWEdit5') === '0211234', 'the reload shows the contact in its fields');
    check((await text('#IWLabelHeader')).startsWith('Ana Pop ('), 'the header names the contact');
    await shot('05_contact');

    // Its "CTI Phone" label asks in the page; Dial calls from the desk
    // telephone.
    const calls = await dialThroughRegion(page, steps, vandrel, '0211234', async () => {
      await shot('06_question');
      const question = await box('#IWRegionCTI');
      const fields = await box('#IWEdit5');
      check(question && fields && question.x + question.width <= fields.x, 'the question stands beside the fields');
      await steps.view('06b_question_in_window');
      await questionInView(page);
    });
    check(calls, 'the desk telephone 201 calls the contact on the simulated exchange');
    check(!(await page.isVisible('#IWRegionCTI')), 'the question closes');
    await shot('07_dialled');
    await smsByEnter(page, vandrel);

    const desktop = async () => {
      await page.waitForSelector('#IWButton11', WAIT);
      check(await page.title() === 'Desktop', 'on the desktop');
    };
    const call = (/^CALL\t(\d+)\t\d+\t201\t/m.exec(calls) || [])[1];
    if (call) vandrel.exchange('hangup', call);

    // A title longer than the bar keeps its start and ends with an ellipsis.
    await submit(menuItem(3));
    await page.waitForSelector('#TIWAddButton', WAIT);
    const long = `Ana ${'Longname'.repeat(10)} End`.slice(0, 90);
    await page.fill('#IWEdit0', long);
    await submit('#TIWAddButton');
    await page.waitForSelector(menuItem(0), WAIT);
    const title = await page.$eval('#IWLabelHeader', (el) => {
      const range = document.createRange();
      range.setStart(el.firstChild, 0);
      range.setEnd(el.firstChild, 1);
      const first = range.getBoundingClientRect();
      const bar = el.getBoundingClientRect();
      return {
        start: first.left >= bar.left, ellipsis: getComputedStyle(el).textOverflow === 'ellipsis',
        cut: el.scrollWidth > el.clientWidth,
      };
    });
    check(title.cut && title.start && title.ellipsis, 'a long title keeps its start and ends with an ellipsis');
    await shot('07b_long_title');

    // Enter in the quick filter filters the list.
    await filterByEnter(page, () => submit(menuItem(2)), 'Ana Pop');
    check(!(await text('#TIWIPhoneList1')).includes('Longname'), 'the quick filter leaves the other contact out');

    await submit(menuItem(6));
    await desktop();
    await shot('08_desktop_again');

    // The filter and back.
    await submit('#IWButton4');
    await page.waitForSelector('#IWComboBox1', WAIT);
    check(await page.title() === 'Advanced filter', 'the filter opens');
    check((await text('#IWComboBox1')).includes('Personal Agenda'), 'it offers the phonebooks');
    await shot('09_search');
    await filterByEnter(page, async () => {}, 'Ana Pop');
    await submit(menuItem(6));
    await desktop();

    // The call log's CTI list holds the dial.
    await textCallLog(page, steps);
    await shot('10_call_log');
    await submit(menuItem(6));
    await desktop();

    // The settings, the setup from their menu and back.
    await submit('#IWButton5');
    await page.waitForSelector('#IWEditTel1', WAIT);
    check(await text('#IWLabelHeader') === 'Options', 'the settings page opens');
    await shot('11_settings');
    // One save forwards: the number's box is open without script; Enter saves.
    if (!(await page.isChecked('#IWCheckBox9 input'))) await page.click('#IWCheckBox9 input');
    await page.fill('#IWEdit4', '204');
    await pressEnter(page, '#IWEdit4');
    check(await page.inputValue('#IWEdit4') === '204', 'Enter in the settings saves');
    check(await forwardedCall(vandrel, '0722000111', '204'), 'an outside call to the desk telephone rings at 204');
    await submit(menuItem(0));
    await page.waitForSelector('#IWComboBox1', WAIT);
    await shot('12_setup');
    await submit('#IWButton2');
    await page.waitForSelector('#IWEditTel1', WAIT);
    await submit(menuItem(2));
    await desktop();

    // Enter in the users' fields saves the administrator's name.
    await submit('#IWButton7');
    await page.waitForSelector(menuItem(4), WAIT);
    await userSavedByEnter(page, () => submit(menuItem(2)), 'Administrator Enter');
    await submit(menuItem(4));
    await desktop();

    // The users page lists the administrator; help and about lead back to
    // the desktop.
    await textInfoPages(page, steps, desktop, { users: '13_users', help: '14_help', about: '15_about' });

    await submit('#IWButton11');
    await page.waitForSelector('#TIWUserName', WAIT);
    await shot('16_logged_off');
    check(posted.length === 0, 'no request is asynchronous');
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
