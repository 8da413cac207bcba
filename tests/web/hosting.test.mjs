// The site as schools host it: unzipped on Debian's nginx and Apache, in folders of one server,
// updated and withdrawn, with returning visitors in a real browser (VINDREL_BROWSER).
//   VINDREL_SITE=DIR node --test hosting.test.mjs

import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, chmodSync, utimesSync,
    writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {browserName, launch} from './browser.mjs';
import {startApache, startNginx} from './servers.mjs';

const site = process.env.VINDREL_SITE;
const header = 'Резултатът от произведенията е: ';

// A release dated days ago, as files unzipped from an old release and copied keep their dates;
// marked: the script of a later build says which one it is.
function deploy(folder, {daysAgo, mark}) {
    rmSync(folder, {recursive: true, force: true});
    cpSync(site, folder, {recursive: true});
    chmodSync(folder, 0o755);
    if (mark) {
        const script = join(folder, 'vindrel.js');
        writeFileSync(script, `${readFileSync(script, 'utf8')}\nself.vindrelRelease = '${mark}';\n`);
        // A rebuild that keeps the version: only the digest in the worker changes.
        const worker = join(folder, 'sw.js');
        writeFileSync(worker, readFileSync(worker, 'utf8')
            .replace(/(const cacheName = `\$\{deployment\})[0-9a-f]+`/, `$1${mark}\``));
    }
    const then = new Date(Date.now() - daysAgo * 24 * 3600 * 1000);
    for (const file of readdirSync(folder))
        utimesSync(join(folder, file), then, then);
    utimesSync(folder, then, then);
}

// One visit of a returning visitor: the page opened in a new tab, used once, closed.
async function visit(context, url, use = async () => {}) {
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    try {
        await page.goto(url, {waitUntil: 'load'});
        await page.waitForSelector('main[data-core="ready"]');
        const release = await page.evaluate(() => self.vindrelRelease ?? 'first');
        const used = await use(page);
        // The visitor stays until the page's own check for a new release has come to rest.
        await page.waitForSelector('main[data-worker="current"]');
        assert.deepEqual(problems, []);
        return {release, used};
    } finally {
        await page.close();
    }
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

for (const start of [startNginx, startApache]) {
    describe(`${start === startNginx ? 'nginx' : 'Apache'}, in ${browserName}`, () => {
        let root;
        let server;
        let browser;
        let context;
        const url = (folder) => `${server.origin}/${folder}/`;

        before(async () => {
            root = mkdtempSync(join(tmpdir(), 'vindrel-sites-'));
            chmodSync(root, 0o755);
            // plain: the server's defaults alone, Last-Modified and no Cache-Control; a and b:
            // with the README's sample.
            for (const folder of ['plain', 'a', 'b'])
                deploy(join(root, folder), {daysAgo: 90});
            server = await start(root, ['a', 'b']);
            browser = await launch();
            context = await browser.createBrowserContext();
        });

        after(async () => {
            await browser?.close();
            await server?.close();
            rmSync(root, {recursive: true, force: true});
        });

        test('the sample\'s headers: the manifest\'s type, no caching without asking, frames',
            async () => {
                const manifest = await fetch(`${url('a')}manifest.webmanifest`);
                assert.match(manifest.headers.get('content-type'), /^application\/manifest\+json/);
                assert.ok(JSON.parse(await manifest.text()).short_name.length <= 12);
                const page = await fetch(url('a'));
                assert.equal(page.headers.get('cache-control'), 'no-cache');
                assert.match(page.headers.get('content-security-policy'), /frame-ancestors 'self'/);
                const wasm = await fetch(`${url('a')}vindrel.wasm`);
                assert.equal(wasm.headers.get('content-type'), 'application/wasm');
                // The defaults alone: what the update below is up against.
                const plain = await fetch(url('plain'));
                assert.ok(plain.headers.get('last-modified'));
                assert.equal(plain.headers.get('cache-control'), null);
            });

        test('a new release reaches a returning visitor by the third visit, on old files sent ' +
            'with Last-Modified and no Cache-Control', async () => {
            assert.equal((await visit(context, url('plain'))).release, 'first');
            assert.equal((await visit(context, url('plain'))).release, 'first');
            // A hotfix: the same version rebuilt, its files dated long ago.
            deploy(join(root, 'plain'), {daysAgo: 60, mark: 'hotfix'});
            const releases = [];
            for (let i = 0; i < 3; ++i)
                releases.push((await visit(context, url('plain'))).release);
            assert.equal(releases[2], 'hotfix', `the releases of three visits: ${releases}`);
            // And the next one after it.
            deploy(join(root, 'plain'), {daysAgo: 30, mark: 'next'});
            const next = [];
            for (let i = 0; i < 3; ++i)
                next.push((await visit(context, url('plain'))).release);
            assert.equal(next[2], 'next', `the releases of three visits: ${next}`);
            console.log(`# releases seen after each deployment: ${releases}; ${next}`);
        });

        test('two copies in two folders at two releases keep their own caches', async () => {
            deploy(join(root, 'b'), {daysAgo: 60, mark: 'newer'});
            await visit(context, url('a'));
            await visit(context, url('b'));
            const {used: names} = await visit(context, url('b'), cacheNames);
            const of = (folder) => names.filter((name) => name.startsWith(`vindrel:/${folder}/:`));
            assert.equal(of('a').length, 1, `${names}`);
            assert.equal(of('b').length, 1, `${names}`);
            assert.equal(of('plain').length, 1, `${names}`);
            assert.equal((await visit(context, url('a'))).release, 'first');
            assert.equal((await visit(context, url('b'))).release, 'newer');
        });

        test('the retiring worker withdraws one folder and leaves the others', async () => {
            const folder = join(root, 'a');
            for (const file of readdirSync(folder))
                rmSync(join(folder, file));
            cpSync(join(site, 'sw-retire.js'), join(folder, 'sw.js'));
            writeFileSync(join(folder, 'index.html'), '<!DOCTYPE html><title>x</title><p>withdrawn');
            // The returning visitor opens it: the retiring worker takes over, then goes.
            const page = await context.newPage();
            await page.goto(url('a'), {waitUntil: 'load'});
            await page.waitForFunction(async () =>
                (await navigator.serviceWorker.getRegistrations()).length === 0 ||
                !(await caches.keys()).some((name) => name.startsWith('vindrel:/a/:')),
            {polling: 100});
            await page.waitForFunction(() => document.body?.textContent === 'withdrawn',
                {polling: 100});
            const names = await cacheNames(page);
            await page.close();
            assert.deepEqual(names.filter((name) => name.startsWith('vindrel:/a/:')), []);
            assert.equal(names.filter((name) => name.startsWith('vindrel:/b/:')).length, 1);
            const again = await context.newPage();
            await again.goto(url('a'), {waitUntil: 'load'});
            assert.equal(await again.evaluate(() => document.body.textContent), 'withdrawn');
            await again.close();
        });

        test('offline, the folders still kept work: the table, the clear command', async () => {
            await server.close();
            for (const folder of ['b', 'plain']) {
                const page = await context.newPage();
                await page.goto(url(folder), {waitUntil: 'load'});
                await page.waitForSelector('main[data-core="ready"]');
                await page.click('::-p-aria([name="Произведение A*B"][role="button"])');
                const shown = await page.$eval('textarea', (box) => box.value);
                assert.ok(shown.startsWith(`${header}\n 1 *  1 =  1;`), `${folder}: ${shown}`);
                await page.close();
            }
        });
    });
}
