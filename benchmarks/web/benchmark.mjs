// The web page's start-up against a floor page, in headless Chromium, alternating, each load
// in a new browser context (nothing cached, no service worker yet):
//   - the first contentful paint of both, from the navigation's start;
//   - for the page, the time until a click on the products button, made as soon as the button
//     is there, has put the table into the result box;
//   - the size of every file of a first visit, gzip-compressed, as a web server sends them.
//   node benchmark.mjs SITE_DIR FLOOR_DIR [RUNS]       (default 31)

import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launch} from '../../tests/web/browser.mjs';
import {serve} from '../../scripts/serve.mjs';

const [siteDir, floorDir, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 31);
const site = await serve(siteDir);
const floor = await serve(floorDir);
const browser = await launch();

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function firstPaint(url, clickProducts) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 800, height: 600});
    await page.goto(url, {waitUntil: 'load'});
    const paint = await page.evaluate(() => new Promise((resolve) => {
        const find = () => performance.getEntriesByName('first-contentful-paint')[0];
        if (find())
            return resolve(find().startTime);
        new PerformanceObserver(() => find() && resolve(find().startTime))
            .observe({type: 'paint', buffered: true});
    }));
    let table = null;
    if (clickProducts) {
        // A new load, clicked as soon as the button is there; the time the table is shown.
        const second = await context.newPage();
        await second.evaluateOnNewDocument(() => {
            document.addEventListener('DOMContentLoaded', () => {
                const box = document.querySelector('textarea');
                const check = () => {
                    if (box.value.startsWith('Резултатът'))
                        window.tableShownAt = performance.now();
                    else
                        requestAnimationFrame(check);
                };
                document.querySelector('button').click();
                requestAnimationFrame(check);
            });
        });
        await second.setViewport({width: 800, height: 600});
        await second.goto(url, {waitUntil: 'load'});
        table = await second.waitForFunction(() => window.tableShownAt).then((h) => h.jsonValue());
    }
    await context.close();
    return {paint, table};
}

const page = {paint: [], table: []};
const floorPaint = [];
await firstPaint(site.url, false); // warm-up of the browser itself
await firstPaint(floor.url, false);
for (let i = 0; i < runs; ++i) {
    const own = await firstPaint(site.url, true);
    page.paint.push(own.paint);
    page.table.push(own.table);
    floorPaint.push((await firstPaint(floor.url, false)).paint);
}

// Every file a first visit asks for, the service worker's too.
site.requests.length = 0;
const context = await browser.createBrowserContext();
const visit = await context.newPage();
await visit.goto(site.url, {waitUntil: 'load'});
await visit.evaluate(() => navigator.serviceWorker.ready);
await new Promise((resolve) => setTimeout(resolve, 500));
await context.close();
const files = [...new Set(site.requests.map((path) => (path === '/' ? '/index.html' : path)))];
let total = 0;
const sizes = files.sort().map((path) => {
    const bytes = readFileSync(join(siteDir, path));
    const packed = gzipSync(bytes, {level: 9}).length;
    total += packed;
    return `${path.slice(1)} ${bytes.length} B, ${packed} B gzip`;
});

await browser.close();
await site.close();
await floor.close();

const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`first contentful paint, median of ${runs}: page ${ms(median(page.paint))}, ` +
    `floor ${ms(median(floorPaint))}, page/floor ${(median(page.paint) / median(floorPaint)).toFixed(2)}`);
console.log(`table shown after a click at once, median of ${runs}: ${ms(median(page.table))}`);
console.log(`files of the first visit, gzip: ${(total / 1024).toFixed(1)} kB in all`);
for (const line of sizes)
    console.log(`  ${line}`);
