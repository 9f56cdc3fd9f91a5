// What only a browser shows of two pages' layout, on a new installation
// whose phonebook another program filled: a user "Ion Popescu" with three
// personal contacts, and a common contact whose name is 1024 characters.
// Headless Chromium as an Android phone (360 x 640), in Romanian and in
// English: the administrator prepares Ion's delete, and the strip stands in
// the window with its lines whole - the user's name and how many personal
// contacts go with him. As a desktop Firefox at 1280 pixels (the tablet
// family): the common phonebook lists the long name cut with an ellipsis in
// the list and on the title bar, and the page is no wider than the window.
// Screenshots of the window go to the screenshot folder.
//   node strips_and_long_names.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import {
  check, launch, launchAndroidPhone, loadChromium, pageSteps, pressEnter, runTest, screenshotFolder, startVandrel,
  WAIT,
} from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);
const FIREFOX = 'Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0';
const ION = '9000000000000000000000001';

// The administrator logs on from the logon page "/" leads to.
async function logOn(page, vandrel) {
  await page.goto(`${vandrel.base}/`);
  await page.waitForSelector('#TIWUserName', WAIT);
  await page.fill('#TIWUserName', 'admin');
  await page.fill('#TIWPassword', vandrel.password);
  await pressEnter(page, '#TIWPassword');
}

// The delete strip: where it stands in the window, and whether its lines
// (IWLabelInfoEx) show whole or are cut (scrolled, hidden or with an
// ellipsis).
function strip(page) {
  return page.evaluate(() => {
    const region = document.getElementById('IWRegionEditDel').getBoundingClientRect();
    const info = document.getElementById('IWLabelInfoEx');
    return {
      top: region.top, bottom: region.bottom, height: window.innerHeight,
      text: info.innerText, cut: info.scrollWidth > info.clientWidth || info.scrollHeight > info.clientHeight,
    };
  });
}

await runTest(async () => {
  const vandrel = await startVandrel(binFolder);
  try {
    // The sqlite3 tool lacks the server's collation, which the ordering
    // indexes use: the lists read in order without them.
    for (const index of ['CommonAgenda_ByName', 'CommonAgenda_ByCompany', 'InternalAgenda_ByName',
      'InternalAgenda_ByCompany', 'PersonalAgenda_ByName', 'PersonalAgenda_ByCompany']) {
      vandrel.phonebook(`DROP INDEX ${index}`);
    }
    vandrel.phonebook(`INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP)
      SELECT 'ion', C1, 'Ion Popescu', 'User', C4, C5, '${ION}' FROM Users WHERE C0 = 'admin'`);
    vandrel.phonebook(`INSERT INTO PersonalAgenda (C0, C20, C21, CNP) VALUES
      ('Ana', '${ION}', '1', 'p1'), ('Bob', '${ION}', '1', 'p2'), ('Dan', '${ION}', '1', 'p3')`);
    vandrel.phonebook(`INSERT INTO CommonAgenda (C0, C1, C20, C21, CNP) VALUES
      (replace(hex(zeroblob(512)), '0', 'W'), 'Acme', '0', '3', 'c1'), ('Zoe', 'Acme', '0', '3', 'c2')`);
    const port = new URL(vandrel.base).port;

    for (const [language, count] of [['0', 'Se șterg și 3 contacte personale'],
      ['1', 'Also deletes 3 personal contacts']]) {
      const browser = await launchAndroidPhone(chromium);
      const { page, context } = browser;
      try {
        const { view, submit } = pageSteps(page, shots, `android_phone_users_${language}`);
        await context.addCookies([{ name: `Trovel_Vandrel_Language_${port}`, value: language, url: vandrel.base }]);
        await logOn(page, vandrel);
        await page.waitForSelector('#TIWAdvImage7', WAIT);
        await submit('#TIWAdvImage7');
        await page.waitForSelector('#TIWIPhoneList1', WAIT);
        // Ion from the list, back to it, his delete prepared, back to the strip.
        const entry = await page.$$eval('#TIWIPhoneList1 button[name^="__ev:"]',
          (buttons) => buttons.findIndex((b) => b.textContent.includes('Ion Popescu')));
        await page.click(`#TIWIPhoneList1 button[name^="__ev:"] >> nth=${entry}`);
        await page.waitForSelector('#TIWIPhoneButton1:visible', WAIT);
        await page.click('#TIWIPhoneButton1');
        await page.waitForSelector('#TIWIButtonMenu6:visible', WAIT);
        await submit('#TIWIButtonMenu6');
        await page.waitForSelector('#TIWIPhoneButton1:visible', WAIT);
        await page.click('#TIWIPhoneButton1');
        await page.waitForSelector('#IWRegionEditDel:visible', WAIT);
        await view('1_delete_strip');
        const s = await strip(page);
        check(s.top >= 0 && s.bottom <= s.height,
          `the strip stands in the window (${Math.round(s.top)}..${Math.round(s.bottom)} of ${s.height})`);
        check(!s.cut, 'the strip\'s lines show whole');
        check(s.text.includes('Ion Popescu') && s.text.includes(count), `the strip names Ion and says "${count}"`);
      } finally {
        await browser.close();
      }
    }

    const browser = await launch(chromium, { userAgent: FIREFOX, viewport: { width: 1280, height: 900 } });
    const { page } = browser;
    try {
      const { view, openRefreshed } = pageSteps(page, shots, 'tablet_long_name');
      await logOn(page, vandrel);
      await page.waitForSelector('#TIWAdvImage3', WAIT);
      await openRefreshed('#TIWAdvImage3');
      await page.waitForSelector('#TIWIPhoneList1', WAIT);
      await view('1_phonebook');
      const layout = await page.evaluate(() => {
        const cut = (e) => e.scrollWidth > e.clientWidth && getComputedStyle(e).textOverflow === 'ellipsis';
        const name = [...document.querySelectorAll('#TIWIPhoneList1 .vd-cut')]
          .find((e) => e.textContent.startsWith('WWWW'));
        return {
          pageWidth: document.documentElement.scrollWidth, window: window.innerWidth,
          listCut: Boolean(name) && cut(name), titleCut: cut(document.getElementById('TIWIPhoneHeader1')),
        };
      });
      check(layout.pageWidth <= layout.window, `the page is no wider than the window (${layout.pageWidth})`);
      check(layout.listCut, 'the list cuts the long name with an ellipsis');
      check(layout.titleCut, 'the title bar cuts it with an ellipsis');
      await page.click('#TIWIPhoneList1 button[name^="__ev:"]:has-text("Zoe")');
      await page.waitForFunction(() => document.getElementById('TIWIPhoneHeader1').textContent.startsWith('Zoe'),
        null, WAIT);
      check(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
        'the page stays no wider than the window with another contact shown');
    } finally {
      await browser.close();
    }
  } finally {
    await vandrel.stop();
  }
});
