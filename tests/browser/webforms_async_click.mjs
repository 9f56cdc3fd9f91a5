// End-to-end: headless Chromium opens the demo form, clicks an asynchronous
// button and sees the label change without a page load; a double click
// counts once and a click made while an answer is awaited runs after it
// without a load. Then, with
// JavaScript off: Enter in the name fires the form's default button, and a
// ticked box's event runs at the next post (the region it hides is then not
// sent).
//   node webforms_async_click.mjs <path of webforms_demo_server>
// Exits 77 (skipped) when playwright-core is not installed.
import { spawn } from 'node:child_process';

import { check, launch, loadChromium, runTest } from './harness.mjs';

const chromium = loadChromium();

function startServer(path) {
  return new Promise((resolve, reject) => {
    const server = spawn(path, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error('demo server did not start')), 30000);
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /PORT (\d+)/.exec(out);
      if (m) { clearTimeout(timer); resolve({ server, port: Number(m[1]) }); }
    });
    server.on('exit', (code) => reject(new Error(`demo server exited with ${code}`)));
  });
}

await runTest(async () => {
  const { server, port } = await startServer(process.argv[2]);
  const browser = await launch(chromium).catch((e) => { server.kill('SIGTERM'); throw e; });
  const { page } = browser;
  try {
    let loads = 0;
    page.on('load', () => { loads += 1; });
    await page.goto(`http://127.0.0.1:${port}/demo/`);
    check(loads === 1, 'the demo form loads once');
    await page.evaluate(() => { window.stillTheSamePage = true; });

    await page.click('#IWButtonAsync');
    await page.waitForFunction(() => document.getElementById('IWLabelCount').textContent === '1', null, { timeout: 20000 });
    await page.click('#IWButtonAsync');
    await page.waitForFunction(() => document.getElementById('IWLabelCount').textContent === '2', null, { timeout: 20000 });
    check(await page.evaluate(() => window.stillTheSamePage === true), 'asynchronous clicks change the label without a page load');
    check(loads === 1, 'no load event after the asynchronous clicks');

    await page.fill('#IWEditName', 'Ana <b>');
    await page.click('#IWButtonHello');
    await page.waitForFunction(() => document.getElementById('IWLabelHello').textContent === 'Hello, Ana <b>', null, { timeout: 20000 });
    check(await page.evaluate(() => document.querySelector('#IWLabelHello b') === null), 'typed text comes back escaped');

    await page.check('#IWCheckHide input[type=checkbox]');
    await page.waitForFunction(() => document.getElementById('IWRegionRows').hidden, null, { timeout: 20000 });
    check(true, 'a check box click hides a region asynchronously');

    // A double click on an asynchronous button is one click; a click made
    // while an answer is awaited goes after it, from the page that answer
    // left (its render sequence), and runs there: nothing loads the page.
    const held = [];
    let holding = true;
    await page.route('**/demo/', (route) => {
      if (holding && route.request().method() === 'POST') held.push(route);
      else route.continue();
    });
    await page.dblclick('#IWButtonAsync');
    await page.fill('#IWEditName', 'Dan');
    await page.click('#IWButtonHello');
    for (let waited = 0; held.length === 0 && waited < 20000; waited += 20) await new Promise((r) => setTimeout(r, 20));
    check(held.length === 1, 'one post goes out while its answer is awaited');
    holding = false;
    held.forEach((route) => route.continue());
    await page.waitForFunction(() => document.getElementById('IWLabelHello').textContent === 'Hello, Dan', null, { timeout: 20000 });
    check(await page.evaluate(() => document.getElementById('IWLabelCount').textContent) === '3', 'the double click counted once');
    check(loads === 1, 'the click made while an answer was awaited ran without a load');
    await page.unroute('**/demo/');

    await page.click('#IWButtonSubmit');
    await page.waitForFunction(() => document.getElementById('IWLabelCount').textContent === '4', null, { timeout: 20000 });
    check(loads === 2, 'a full-submit button loads the page again');
  } finally {
    await browser.close();
  }

  const plain = await launch(chromium, { javaScriptEnabled: false }).catch((e) => { server.kill('SIGTERM'); throw e; });
  try {
    const { page } = plain;
    const posts = [];
    page.on('request', (r) => { if (r.method() === 'POST') posts.push(r.postData() || ''); });
    await page.goto(`http://127.0.0.1:${port}/demo/`);
    const label = (id) => page.evaluate((i) => document.getElementById(i).textContent, id);
    const count = await label('IWLabelCount');
    await page.fill('#IWEditName', 'Ion');
    await Promise.all([page.waitForNavigation({ timeout: 20000 }), page.press('#IWEditName', 'Enter')]);
    check(await label('IWLabelHello') === 'Hello, Ion', 'Enter in a field fires the default button without script');
    check(await label('IWLabelCount') === count, 'Enter fires no other button');

    await page.check('#IWCheckHide input[type=checkbox]');
    check(!(await page.evaluate(() => document.getElementById('IWRegionRows').hidden)), 'ticking alone posts nothing');
    await Promise.all([page.waitForNavigation({ timeout: 20000 }), page.click('#IWButtonSubmit')]);
    // Without script a hidden region is not sent at all.
    check(await page.evaluate(() => document.getElementById('IWRegionRows') === null),
      "the ticked box's event ran at the next post");
    check(await label('IWLabelCount') === String(Number(count) + 1), "and the post's own event after it");
    check(posts.every((p) => !p.includes('__async')), 'no post is asynchronous without script');
  } finally {
    await plain.close();
    server.kill('SIGTERM');
  }
});
