// End-to-end: a new installation, the vandrel web server on free ports, and
// headless Chromium as an iPhone: "/" leads to the iPhone logon page, the
// administrator logs on and sees the desktop with its telephone display.
// Screenshots of both pages go to the screenshot folder.
//   node iphone_logon_desktop.mjs <bin folder> <screenshot folder>
// Exits 77 (skipped) when playwright-core is not installed.
import { join } from 'node:path';

import { check, launchIPhone, loadChromium, runTest, screenshotFolder, startVandrel } from './harness.mjs';

const chromium = loadChromium();
const [binFolder, screenshots] = process.argv.slice(2);
const shots = screenshotFolder(screenshots);

await runTest(async () => {
  const vandrel = await startVandrel(binFolder);
  const browser = await launchIPhone(chromium).catch(async (e) => { await vandrel.stop(); throw e; });
  const { page } = browser;
  try {
    await page.goto(`${vandrel.base}/`);
    await page.waitForSelector('#TIWUserName', { timeout: 20000 });
    check(new URL(page.url()).pathname.toLowerCase().startsWith('/iphone'), 'the iPhone user agent is routed to the iPhone family');
    check(await page.textContent('#IWLabelHeader') === 'Authentification', 'the logon page shows its heading');
    await page.screenshot({ path: join(shots, 'iphone_logon.png'), fullPage: true });

    await page.fill('#TIWUserName', 'admin');
    await page.fill('#TIWPassword', vandrel.password);
    await Promise.all([page.waitForNavigation({ timeout: 20000 }), page.click('#TIWIPhoneButton1')]);
    await page.waitForSelector('#IWRegion2', { timeout: 20000 });
    check(await page.textContent('#IWLabelHeader') === 'Desktop', 'the administrator reaches the desktop');
    check(await page.textContent('#IWLabel1') === 'Administrator', 'the display shows the user');
    check(await page.textContent('#IWLabel2') === '201', 'and the desk telephone\'s extension');
    const lamp = await page.$eval('#IWBLF1', (e) => getComputedStyle(e).backgroundColor);
    check(lamp === 'rgb(0, 128, 0)', 'an idle lamp is green');

    await page.click('#IWLabelDSS2');
    await page.waitForFunction(() => document.getElementById('IWLabelDSS').textContent === '2', null, { timeout: 20000 });
    check(true, 'a DSS page is chosen without a page load');
    await page.click('#IWLabelDSS1');
    await page.waitForFunction(() => document.getElementById('IWLabelDSS').textContent === '1', null, { timeout: 20000 });
    await page.screenshot({ path: join(shots, 'iphone_desktop.png'), fullPage: true });

    await page.click('#TIWAdvImage8');
    await page.waitForSelector('#TIWAdvMessageDialog1:not([hidden])', { timeout: 20000 });
    check(true, 'the dial image opens the dial dialog');
    await page.screenshot({ path: join(shots, 'iphone_desktop_dial.png'), fullPage: true });
  } finally {
    await browser.close();
    await vandrel.stop();
  }
});
