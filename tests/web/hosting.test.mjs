// The site as schools host it: unzipped on Debian's nginx and Apache, in folders of one server,
// updated and withdrawn, with returning visitors in a real browser (VINDREL_BROWSER); and on a
// server that sends its files with the wrong type, cut short, or with no script allowed.
//   VINDREL_SITE=DIR node --test hosting.test.mjs

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {cpSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, chmodSync,
    utimesSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {browserName, launch, usable} from './browser.mjs';
import {names, tableFor, texts} from './expected.mjs';
import {schoolHeaders, startApache, startFaultyServer, startNginx} from './servers.mjs';

const site = process.env.VINDREL_SITE;
// The products button, and the table its click shows for the inputs the page opens with, as the
// result box's value has it (lines in LF).
const productsButton = `::-p-aria([name="${names.products}"][role="button"])`;
const asShown = (table) => table.replace(/\r\n/g, '\n');
const opening = asShown(tableFor(texts.A, texts.B));

// A later build of the release in folder: its script says which one it is (mark), and the
// worker names the script's new digest and a cache of its own. With sameSize, as the build writes
// it: every digest of the worker keeps its length, so the worker keeps its size.
function markRebuild(folder, mark, {sameSize = false} = {}) {
    const script = join(folder, 'vindrel.js');
    writeFileSync(script, `${readFileSync(script, 'utf8')}\nself.vindrelRelease = '${mark}';\n`);
    const digest = createHash('sha256').update(readFileSync(script)).digest('hex');
    const worker = join(folder, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8')
        .replace(/(const cacheName = `\$\{deployment\})([0-9a-f]+)`/, (_, head, hex) =>
            `${head}${sameSize ? digest.slice(0, hex.length) : mark}\``)
        .replace(/\['vindrel\.js', '[0-9a-f]{64}'\]/, `['vindrel.js', '${digest}']`));
}

// A release dated days ago, as files unzipped from an old release and copied keep their dates;
// marked: the script of a later build says which one it is.
function deploy(folder, {daysAgo, mark}) {
    rmSync(folder, {recursive: true, force: true});
    cpSync(site, folder, {recursive: true});
    chmodSync(folder, 0o755);
    if (mark)
        markRebuild(folder, mark);
    const then = new Date(Date.now() - daysAgo * 24 * 3600 * 1000);
    for (const file of readdirSync(folder))
        utimesSync(join(folder, file), then, then);
    utimesSync(folder, then, then);
}

// The site's zip as the build writes it (ui/web/make-site-zip), of the site or of a rebuild of
// the same version (mark), every file dated by the release's day.
const makeSiteZip = new URL('../../ui/web/make-site-zip', import.meta.url).pathname;
function releaseZip(dir, mark, epoch) {
    const staged = join(dir, `site-${mark}`);
    cpSync(site, staged, {recursive: true});
    if (mark !== 'first')
        markRebuild(staged, mark, {sameSize: true});
    for (const name of ['LICENSE', 'NOTICES', 'README'])
        writeFileSync(join(dir, name), `${name}\n`);
    const zip = join(dir, `${mark}.zip`);
    execFileSync(makeSiteZip, [staged, join(dir, 'LICENSE'), join(dir, 'NOTICES'),
        join(dir, 'README'), zip], {env: {...process.env, SOURCE_DATE_EPOCH: String(epoch)}});
    return zip;
}

// Unzipped into folder, as a school deploys a release: the zip's dates kept.
function unzipRelease(zip, folder) {
    const into = mkdtempSync(join(tmpdir(), 'vindrel-unzip-'));
    execFileSync('cmake', ['-E', 'tar', 'xf', zip], {cwd: into});
    rmSync(folder, {recursive: true, force: true});
    renameSync(join(into, 'vindrel'), folder);
    chmodSync(folder, 0o755);
    rmSync(into, {recursive: true, force: true});
}

// A new tab in which the page's own calls to its service worker (registering it, asking for a
// new release) are watched from before its script runs, for workerAtRest.
async function watchedPage(context) {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
        const calls = [];
        const settled = async (registration) => {
            const worker = registration.installing ?? registration.waiting;
            if (!worker)
                return;
            await new Promise((resolve) => {
                const check = () => ['activated', 'redundant'].includes(worker.state) && resolve();
                worker.addEventListener('statechange', check);
                check();
            });
        };
        const watch = (prototype, name) => {
            const call = prototype[name];
            prototype[name] = function (...args) {
                const made = call.apply(this, args);
                calls.push(made.then((registration) => settled(registration ?? this), () => {}));
                return made;
            };
        };
        watch(ServiceWorkerContainer.prototype, 'register');
        watch(ServiceWorkerRegistration.prototype, 'update');
        Object.defineProperty(self, 'vindrelWorkerCalls', {value: calls});
    });
    return page;
}

// Waits until every call the page has made to its worker, and the new worker each brought, has
// come to rest; asserts that the page asked for a new release at all.
async function workerAtRest(page) {
    const calls = await page.evaluate(async () => {
        const calls = self.vindrelWorkerCalls;
        for (let seen = -1; seen !== calls.length;) {
            seen = calls.length;
            await Promise.all(calls);
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return calls.length;
    });
    assert.ok(calls >= 2, `the page made ${calls} calls to its worker: no check for a new release`);
}

// One visit of a returning visitor: the page opened in a new tab, used once, closed.
async function visit(context, url, use = async () => {}) {
    const page = await watchedPage(context);
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    try {
        await page.goto(url, {waitUntil: 'load'});
        await page.waitForSelector(usable);
        const release = await page.evaluate(() => self.vindrelRelease ?? 'first');
        const used = await use(page);
        // The visitor stays until the page's own check for a new release has come to rest.
        await workerAtRest(page);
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
            server = await start(root, ['a', 'b', 'zipped']);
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

        test('a rebuild of the same version, unzipped over the release, reaches a returning ' +
            'visitor at the next opening: its worker is dated by its contents', async () => {
            const zips = mkdtempSync(join(tmpdir(), 'vindrel-zips-'));
            try {
                const epoch = Math.floor(Date.now() / 1000) - 120 * 24 * 3600;
                unzipRelease(releaseZip(zips, 'first', epoch), join(root, 'zipped'));
                assert.equal((await visit(context, url('zipped'))).release, 'first');
                unzipRelease(releaseZip(zips, 'rebuilt', epoch), join(root, 'zipped'));
                const releases = [];
                for (let i = 0; i < 2; ++i)
                    releases.push((await visit(context, url('zipped'))).release);
                assert.equal(releases[1], 'rebuilt', `the releases of two visits: ${releases}`);
            } finally {
                rmSync(zips, {recursive: true, force: true});
            }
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
                rmSync(join(folder, file), { recursive: true });
            cpSync(join(site, 'sw-retire.js'), join(folder, 'sw.js'));
            writeFileSync(join(folder, 'index.html'), '<!DOCTYPE html><title>x</title><p>withdrawn');
            // The returning visitor opens it: the retiring worker takes over, then goes. The
            // browser looks for it as the page opens; on a busy machine that can come too late
            // for the visit, and the next opening gets it (a third is a failure).
            let page;
            let visits = 0;
            for (let retired = false; !retired;) {
                await page?.close();
                assert.ok(++visits <= 2, 'the retiring worker took over by the second opening');
                page = await context.newPage();
                await page.goto(url('a'), {waitUntil: 'load'});
                retired = await page.waitForFunction(async () =>
                    (await navigator.serviceWorker.getRegistrations()).length === 0 ||
                    !(await caches.keys()).some((name) => name.startsWith('vindrel:/a/:')),
                {polling: 100, timeout: 20000}).then(() => true, () => false);
            }
            console.log(`# the folder withdrawn at opening ${visits}`);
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
                await page.waitForSelector(usable);
                await page.click(productsButton);
                const shown = await page.$eval('textarea', (box) => box.value);
                assert.equal(shown, opening, folder);
                await page.close();
            }
        });
    });
}

// Beside a school's own configuration: its headers for every site, and a month's caching of
// every script wherever it is (a regular-expression location on nginx, mod_expires on Apache).
// The sample keeps the page's headers and its no-cache on every file, adds the school's, and
// leaves the school's caching to the school's other folders.
for (const start of [startNginx, startApache]) {
    test(`${start === startNginx ? 'nginx' : 'Apache'}: beside a school's own headers and caching, ` +
        'the page keeps its headers, the school\'s, and no caching', async () => {
        const root = mkdtempSync(join(tmpdir(), 'vindrel-school-'));
        chmodSync(root, 0o755);
        let server;
        try {
            deploy(join(root, 'vindrel'), {daysAgo: 1});
            deploy(join(root, 'other'), {daysAgo: 1});
            server = await start(root, ['vindrel'], undefined, {school: true});
            for (const file of ['', 'vindrel.js', 'vindrel.wasm', 'sw.js', 'vindrel-core.js',
                'vindrel-serif.woff2', 'manifest.webmanifest']) {
                const response = await fetch(`${server.origin}/vindrel/${file}`);
                assert.equal(response.status, 200, file);
                assert.equal(response.headers.get('cache-control'), 'no-cache', file);
                assert.equal(response.headers.get('expires'), null, file);
                assert.match(response.headers.get('content-security-policy') ?? '',
                    /frame-ancestors 'self'/, file);
                assert.equal(response.headers.get('x-content-type-options'), 'nosniff', file);
                for (const [name, value] of Object.entries(schoolHeaders))
                    assert.equal(response.headers.get(name), value, `${file}: ${name}`);
            }
            // The school's rules still hold for its other folders.
            const other = await fetch(`${server.origin}/other/vindrel.js`);
            assert.match(other.headers.get('cache-control') ?? '', /max-age=2592000/);
        } finally {
            await server?.close();
            rmSync(root, {recursive: true, force: true});
        }
    });
}

describe(`a server that sends files wrong, in ${browserName}`, () => {
    let root;
    let server;
    let browser;
    const url = () => `${server.origin}/`;
    const folderCaches = async (page) =>
        (await cacheNames(page)).filter((name) => name.startsWith('vindrel:/:'));
    const serveRight = () => {
        for (const path of Object.keys(server.faults))
            delete server.faults[path];
    };

    before(async () => {
        root = mkdtempSync(join(tmpdir(), 'vindrel-faulty-'));
        server = await startFaultyServer(root);
        browser = await launch();
    });

    after(async () => {
        await browser?.close();
        await server?.close();
        rmSync(root, {recursive: true, force: true});
    });

    // A first visit to the page in a new browser context, for a new visitor, while the server
    // sends the core as told; the next opening, once the server is right, works and keeps the
    // release: the page then opens with the server gone.
    for (const [what, fault, broken] of [
        ['sent as application/octet-stream', {type: 'application/octet-stream'}, false],
        ['sent as text/html', {type: 'text/html'}, false],
        ['cut short', {cut: 30000}, true],
        ['cut to nothing', {cut: 0}, true],
    ]) {
        test(`a core ${what}: ${broken ? 'the report' : 'the page works'}, nothing broken is ` +
            'kept, and the next opening after the server is right is whole', async () => {
            deploy(root, {daysAgo: 30});
            server.faults['/vindrel.wasm'] = fault;
            const context = await browser.createBrowserContext();
            const page = await watchedPage(context);
            await page.goto(url(), {waitUntil: 'load'});
            if (broken) {
                await page.waitForSelector('dialog[open]');
                assert.equal(await page.$eval('#error-text', (text) => text.textContent),
                    'Програмата на страницата не можа да се зареди. Отворете страницата отново.');
                assert.ok(await page.$(usable), 'the form is still busy under the report');
            } else {
                await page.waitForSelector(usable);
                await page.click(productsButton);
                assert.equal(await page.$eval('textarea', (box) => box.value), opening);
            }
            await workerAtRest(page);
            assert.deepEqual(await folderCaches(page), []);
            await page.close();

            serveRight();
            const healed = await visit(context, url());
            assert.equal(healed.release, 'first');
            await server.close();
            try {
                const offline = await visit(context, url(), async (page) => {
                    await page.click(productsButton);
                    return page.$eval('textarea', (box) => box.value);
                }).catch((error) => ({error}));
                assert.ok(offline.used === opening,
                    `offline after the server was right: ${offline.error ?? offline.used}`);
            } finally {
                server = await startFaultyServer(root, Number(new URL(url()).port));
            }
            await context.close();
        });
    }

    test('while the core is still coming, the form is busy for a screen reader, and a click made ' +
        'then gives its table once the core is in', async () => {
        deploy(root, {daysAgo: 30});
        let come;
        server.faults['/vindrel.wasm'] = {hold: new Promise((resolve) => {
            come = resolve;
        })};
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            await page.goto(url(), {waitUntil: 'load'});
            const result = () => page.$eval('textarea', (box) => box.value);
            const before = await result();
            const busy = () => page.$eval('main', (form) => form.getAttribute('aria-busy'));
            assert.equal(await busy(), 'true');
            await page.click(productsButton);
            assert.equal(await result(), before);
            come();
            await page.waitForFunction((table) =>
                document.querySelector('textarea').value === table, {polling: 50}, opening);
            assert.equal(await busy(), null);
        } finally {
            come();
            serveRight();
            await context.close();
        }
    });

    test('a first visit on a slow line: before the script is in, an input holds one character ' +
        'and a button cannot be clicked; the page then works', async () => {
        deploy(root, {daysAgo: 30});
        let come;
        server.faults['/vindrel.js'] = {hold: new Promise((resolve) => {
            come = resolve;
        })};
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            // Chromium slows every file as a school's line would; Firefox's driver cannot, and
            // there the script alone is held back.
            if (browserName === 'chromium')
                await page.emulateNetworkConditions({download: 50 * 1024, upload: 50 * 1024,
                    latency: 2000});
            const opened = page.goto(url(), {waitUntil: 'load', timeout: 120000});
            // By their labels' and their own texts (Chromium answers no question of the
            // accessibility tree until the document has loaded).
            await page.waitForSelector(`main button::-p-text(${texts.clear})`);
            const inputOf = async (text) =>
                `#${await page.$eval(`main label::-p-text(${text})`, (label) => label.htmlFor)}`;
            const A = await inputOf(texts.labelA);
            const B = await inputOf(texts.labelB);
            const products = `main button::-p-text(${texts.products})`;
            const scriptIn = () => page.$eval('main', () => !document.getElementById('no-script'));
            const look = () => page.$eval('main', (form) => [getComputedStyle(form).cursor,
                document.querySelector('textarea').value.split('\n')[0],
                [...form.querySelectorAll('input')].map((input) => input.value)]);
            assert.equal(await scriptIn(), false);
            const statement = (await look())[1];
            // Typed as a child would: over the selected digit, then beside the one there.
            await page.click(A, {count: 3});
            await page.keyboard.type('12');
            await page.click(B);
            await page.keyboard.press('End');
            await page.keyboard.type('34');
            await page.click(products);
            assert.equal(await scriptIn(), false, 'all of it was done before the script was in');
            // Getting ready, as the pointer shows; the click was not made, so nothing is lost.
            assert.deepEqual(await look(), ['progress', statement, ['1', '3']]);
            come();
            await opened;
            await page.waitForSelector(usable, {timeout: 120000});
            assert.deepEqual(await look(), ['auto', statement, ['1', '3']]);
            await page.click(products);
            await page.waitForFunction(() =>
                document.querySelector('textarea').value.split('\n').length === 2, {polling: 50});
            assert.equal(await page.$eval('textarea', (box) => box.value), asShown(tableFor('1', '3')));
        } finally {
            come();
            serveRight();
            await context.close();
        }
    });

    test('a new release cut short on the server leaves the release kept as it was, and comes ' +
        'whole once the server is right', async () => {
        deploy(root, {daysAgo: 30});
        const context = await browser.createBrowserContext();
        assert.equal((await visit(context, url())).release, 'first');
        deploy(root, {daysAgo: 10, mark: 'next'});
        server.faults['/vindrel.js'] = {cut: 2000};
        const kept = [];
        for (let i = 0; i < 3; ++i)
            kept.push((await visit(context, url())).release);
        assert.deepEqual(kept, ['first', 'first', 'first']);
        const {used: names} = await visit(context, url(), folderCaches);
        assert.equal(names.length, 1, `${names}`);
        serveRight();
        const after = [];
        for (let i = 0; i < 2; ++i)
            after.push((await visit(context, url())).release);
        assert.equal(after[1], 'next', `the releases of two visits: ${after}`);
        await context.close();
    });

    // Some learning platforms serve what teachers upload with "sandbox allow-scripts": the page
    // has no origin of its own, may fetch nothing and have no service worker, but may load its
    // scripts.
    test('served sandboxed, the page works while open; where its core cannot come there, it ' +
        'says that the server stops it', async () => {
        deploy(root, {daysAgo: 30});
        serveRight();
        server.faults['*'] = {policy: 'sandbox allow-scripts'};
        const context = await browser.createBrowserContext();
        const problems = [];
        const open = async () => {
            const page = await context.newPage();
            page.on('pageerror', (error) => problems.push(error.message));
            await page.goto(url(), {waitUntil: 'load'});
            return page;
        };
        const page = await open();
        await page.waitForSelector(usable);
        await page.click(productsButton);
        assert.equal(await page.$eval('textarea', (box) => box.value), opening);
        assert.equal(await page.evaluate(() => self.origin), 'null');
        await page.close();
        server.faults['/vindrel-core.js'] = {cut: 0};
        const blocked = await open();
        await blocked.waitForSelector('dialog[open]');
        assert.match(await blocked.$eval('#error-text', (text) => text.textContent),
            /^Програмата на страницата не може да се зареди: сървърът я изпраща в затворена среда \(sandbox\)/);
        assert.deepEqual(problems, []);
        await context.close();
        serveRight();
    });

    // The words under the buttons, a while after the page has come, where its script has not run.
    for (const [what, faults] of [
        ['the script sent as text/plain with nosniff', {'/vindrel.js': {type: 'text/plain', nosniff: true}}],
        ['a policy that allows nothing', {'*': {policy: "default-src 'none'"}}],
        ['the script cut short', {'/vindrel.js': {cut: 1000}}],
    ]) {
        test(`where the script cannot run (${what}), the page says so in Bulgarian`, async () => {
            deploy(root, {daysAgo: 30});
            serveRight();
            Object.assign(server.faults, faults);
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.goto(url(), {waitUntil: 'load'});
            // Asked from here: the page may run no script of a test's either.
            const shown = () => page.$eval('#no-script', (note) =>
                getComputedStyle(note).visibility === 'visible' &&
                note.getBoundingClientRect().height > 0 && note.textContent);
            let text = false;
            for (let tries = 0; tries < 100 && !text; ++tries) {
                text = await shown();
                if (!text)
                    await new Promise((resolve) => setTimeout(resolve, 100)); // polling for it
            }
            assert.equal(text, 'Страницата не може да работи: включете JavaScript в браузъра ' +
                'или съобщете на администратора на сайта.');
            await context.close();
            serveRight();
        });
    }
});
