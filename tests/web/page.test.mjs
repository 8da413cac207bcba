// The web page in a real browser, driven as a person would: real keys, mouse clicks and the
// browser's own clipboard. One browser a run (VINDREL_BROWSER: chromium or firefox), the site
// from VINDREL_SITE served on a port of its own.
//   VINDREL_SITE=DIR VINDREL_FAILING_WASM=FILE VINDREL_CHARACTER_TABLE=FILE node --test

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {AxePuppeteer} from '@axe-core/puppeteer';

import {browserName, launch, usable} from './browser.mjs';
import {announcementFor, backgrounds, characterClasses, formBox, fromUnits, measureLayout,
    names, places, prompt, tableFor, texts as openingTexts, title, typeable, wellFormed} from
    './expected.mjs';
import {serve} from '../../scripts/serve.mjs';
import {scriptForCore} from './servers.mjs';

const site = process.env.VINDREL_SITE;
const failingWasm = process.env.VINDREL_FAILING_WASM;
const siteZip = process.env.VINDREL_WEB_ZIP;

// The controls as a person finds them: by role and name, or a label by its text.
const at = {
    title: `::-p-aria([name="${names.title}"][role="heading"])`,
    labelA: `::-p-text(${openingTexts.labelA})`,
    A: `::-p-aria([name="${names.A}"][role="textbox"])`,
    labelB: `::-p-text(${openingTexts.labelB})`,
    B: `::-p-aria([name="${names.B}"][role="textbox"])`,
    products: `::-p-aria([name="${names.products}"][role="button"])`,
    clear: `::-p-aria([name="${names.clear}"][role="button"])`,
    result: `::-p-aria([name="${names.result}"][role="textbox"])`,
};

let browser;
let server;

before(async () => {
    server = await serve(site);
    browser = await launch();
});

after(async () => {
    await browser?.close();
    await server?.close();
});

// A fresh page of its own, with what it logged and asked for, once the core has loaded.
async function openPage({viewport = {width: 800, height: 600, deviceScaleFactor: 1}, url} = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const problems = [];
    const requests = [];
    page.on('console', (message) => {
        if (message.type() === 'error')
            problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('request', (request) => requests.push(request.url()));
    await page.setViewport(viewport);
    await page.goto(url ?? server.url, {waitUntil: 'load'});
    await coreLoaded(page);
    return {page, context, problems, requests};
}

// The form is busy until its core is in and the start-up inputs are checked.
async function coreLoaded(page) {
    await page.waitForSelector(usable);
}

const value = (page, control) => page.$eval(at[control] ?? `#${control}`, (element) => element.value);

// Which control has the focus, by its name in at; '' when none of them.
async function focused(page) {
    for (const [name, selector] of Object.entries(at)) {
        const handle = await page.$(selector);
        if (handle && (await handle.evaluate((element) => element === document.activeElement)))
            return name;
    }
    return page.evaluate(() => document.activeElement?.id ?? '');
}

// What read(element, form) gives for each control: by default its place in the form.
async function readControls(page, read = (element, form) => {
    const rect = element.getBoundingClientRect();
    const origin = form.getBoundingClientRect();
    return [rect.left - origin.left, rect.top - origin.top, rect.width, rect.height];
}) {
    const out = {};
    const form = await page.$('main');
    for (const [name, selector] of Object.entries(at)) {
        const handle = await page.$(selector);
        assert.ok(handle, `${name} is there`);
        out[name] = await handle.evaluate(read, form);
    }
    return out;
}

// The form as it is laid out (measureLayout, in the page).
const layout = (page) => page.evaluate(measureLayout);

// The width of the title's text at 100 % with the browser's default text size, measured once.
let unzoomedTitle;
async function titleWidth() {
    if (unzoomedTitle === undefined) {
        const {page, context} = await openPage();
        unzoomedTitle = (await layout(page)).textWidth;
        await context.close();
    }
    return unzoomedTitle;
}

async function chord(page, modifier, key) {
    await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    await page.keyboard.up(modifier);
}

// Empties an input as a person would: click into it, select all, delete.
async function emptyInput(page, control) {
    await page.click(at[control]);
    await chord(page, 'Control', 'a');
    await page.keyboard.press('Delete');
}

// A box of the test's own, holding text and focused; removed by the function given.
async function withScratchBox(page, text, use) {
    await page.evaluate((text) => {
        const scratch = document.createElement('textarea');
        scratch.id = 'scratch';
        scratch.value = text;
        scratch.style.position = 'fixed';
        scratch.style.top = '400px';
        document.body.append(scratch);
    }, text);
    await page.focus('#scratch');
    try {
        return await use();
    } finally {
        await page.evaluate(() => document.getElementById('scratch').remove());
    }
}

// Puts text on the browser's clipboard by copying it, with the keyboard, from a box of the
// test's own.
async function copyToClipboard(page, text) {
    await withScratchBox(page, text, async () => {
        await chord(page, 'Control', 'a');
        await chord(page, 'Control', 'c');
    });
}

// What the browser's clipboard holds, pasted with the keyboard into a box of the test's own.
async function readClipboard(page) {
    return withScratchBox(page, '', async () => {
        await chord(page, 'Control', 'v');
        return value(page, 'scratch');
    });
}

// Types text one character (code point) at a time, as a keyboard or an on-screen keyboard
// sends it.
async function typeText(page, text) {
    for (const character of text)
        await page.keyboard.sendCharacter(character);
}

const resultText = async (page) => (await value(page, 'result')).replace(/\n/g, '\r\n');

describe(`the page in ${browserName}`, () => {
    test('title, language, texts, places and colours as the form describes', async () => {
        const {page, context, problems} = await openPage();
        assert.equal(await page.title(), title);
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'bg');
        const shown = await readControls(page, (element, form) => {
            const rect = element.getBoundingClientRect();
            const origin = form.getBoundingClientRect();
            const style = getComputedStyle(element);
            return {
                place: [rect.left - origin.left, rect.top - origin.top, rect.width, rect.height],
                background: style.backgroundColor,
                font: [style.fontFamily, style.fontSize, style.fontWeight],
                text: element.localName === 'button' || !('value' in element) ? element.textContent
                                                                              : element.value,
            };
        });
        const form = await page.$eval('main', (form) => {
            const rect = form.getBoundingClientRect();
            return [rect.width, rect.height, getComputedStyle(form).backgroundColor];
        });
        assert.deepEqual(form, formBox);
        for (const [name, place] of Object.entries(places)) {
            shown[name].place.forEach((got, i) => assert.ok(Math.abs(got - place[i]) <= 1,
                `${name} at ${shown[name].place}, not ${place}`));
            assert.match(shown[name].font[0], /^"Times New Roman", "Liberation Serif"/);
            assert.equal(shown[name].font[1], '16px');
            assert.equal(shown[name].font[2], '400');
        }
        for (const [name, background] of Object.entries(backgrounds))
            assert.equal(shown[name].background, background, name);
        const texts = Object.fromEntries(Object.entries(shown).map(([name, got]) => [name, got.text]));
        assert.deepEqual({...texts, result: texts.result.replace(/\n/g, '\r\n')}, openingTexts);
        // The hidden box is there, never shown, and nobody can reach it.
        const hidden = await page.$eval('textarea[hidden]', (box) =>
            [getComputedStyle(box).display, box.tabIndex, box.value.split('\n').length]);
        assert.deepEqual(hidden, ['none', -1, 3]);
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a label with no colour of its own is drawn in the system\'s window colour', async () => {
        const {page, context} = await openPage();
        const [label, system, form] = await page.$eval('main', (form) => {
            const label = document.createElement('label');
            label.textContent = 'Опит';
            form.append(label);
            const probe = document.createElement('div');
            probe.style.background = 'ButtonFace';
            document.body.append(probe);
            const colour = (element) => getComputedStyle(element).backgroundColor;
            return [colour(label), colour(probe), colour(form)];
        });
        assert.equal(label, system);
        assert.notEqual(label, form);
        await context.close();
    });

    test('the focus starts in the result box; Tab and Shift+Tab follow the form', async () => {
        const {page, context} = await openPage();
        assert.equal(await focused(page), 'result');
        const order = [];
        for (let i = 0; i < 4; ++i) {
            await page.keyboard.press('Tab');
            order.push(await focused(page));
        }
        assert.deepEqual(order, ['A', 'B', 'products', 'clear']);
        const back = [];
        for (let i = 0; i < 4; ++i) {
            await chord(page, 'Shift', 'Tab');
            back.push(await focused(page));
        }
        assert.deepEqual(back, ['products', 'B', 'A', 'result']);
        await context.close();
    });

    test('one character an input: typing over, beside, deleting', async () => {
        const {page, context} = await openPage();
        await page.click(at.A);
        await chord(page, 'Control', 'a');
        await page.keyboard.type('7');
        assert.equal(await value(page, 'A'), '7', 'typing over the selected character');
        await page.keyboard.press('End');
        await page.keyboard.type('8');
        assert.equal(await value(page, 'A'), '7', 'typing beside it is refused');
        await page.keyboard.press('Backspace');
        assert.equal(await value(page, 'A'), '', 'Backspace empties the box');
        await page.keyboard.type('5');
        assert.equal(await value(page, 'A'), '5');
        await context.close();
    });

    test('every class of character, typed and pasted, into both inputs', async () => {
        const {page, context, problems} = await openPage();
        const failures = [];
        const box = {A: await page.$(at.A), B: await page.$(at.B)};
        const products = await page.$(at.products);
        const valueOf = (handle) => handle.evaluate((element) => element.value);
        // Half of a surrogate pair cannot be typed, and a browser's clipboard holds U+FFFD in its
        // place: those rows are the core's tests' alone.
        for (const row of characterClasses.filter((row) => wellFormed(row.entered))) {
            const entered = fromUnits(row.entered);
            const kept = fromUnits(row.kept);
            for (const input of ['A', 'B']) {
                for (const how of ['typed', 'pasted']) {
                    // What no keyboard sends (NUL, half of a surrogate pair) is only pasted.
                    if (how === 'typed' ? !row.typed || !typeable(entered) : !row.pasted)
                        continue;
                    await box[input].click();
                    await chord(page, 'Control', 'a');
                    await page.keyboard.press('Delete');
                    if (row.over.length > 0) {
                        await page.keyboard.type(fromUnits(row.over));
                        await chord(page, 'Control', 'a');
                    }
                    if (how === 'pasted') {
                        await copyToClipboard(page, entered);
                        await box[input].focus();
                        await chord(page, 'Control', 'v');
                    } else {
                        await typeText(page, entered);
                    }
                    const held = await valueOf(box[input]);
                    if (held !== kept)
                        failures.push(`${row.name}, ${how} into ${input}: ${JSON.stringify(held)}`);
                    await products.click();
                    const shown = (await page.$eval('textarea', (result) => result.value))
                        .replace(/\n/g, '\r\n');
                    const a = await valueOf(box.A);
                    const b = await valueOf(box.B);
                    if (/^[0-9]?$/.test(a) && /^[0-9]?$/.test(b) && shown !== tableFor(a, b))
                        failures.push(`${row.name}, ${how}: the table of ${a} and ${b}`);
                    if (input === 'A' && shown.split('\r\n').length - 1 !== row.lines)
                        failures.push(`${row.name}, ${how}: ${shown.split('\r\n').length - 1} lines`);
                }
            }
        }
        assert.deepEqual(failures, []);
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('products and clear, by mouse and by keyboard; Enter and Escape in an input', async () => {
        const {page, context} = await openPage();
        await page.click(at.products);
        assert.equal(await resultText(page), tableFor('4', '3'));
        await page.click(at.clear);
        assert.equal(await resultText(page), prompt);
        assert.equal(await value(page, 'A'), '');
        assert.equal(await value(page, 'B'), '');
        assert.equal(await focused(page), 'clear', 'the focus stays on the clicked button');

        await page.click(at.A);
        await page.keyboard.type('2');
        await page.keyboard.press('Tab');
        await page.keyboard.type('2');
        await page.keyboard.press('Enter');
        await page.keyboard.press('Escape');
        assert.equal(await resultText(page), prompt, 'Enter and Escape in an input click nothing');
        assert.equal(await page.evaluate(() => location.href), server.url);

        await page.keyboard.press('Tab');
        assert.equal(await focused(page), 'products');
        await page.keyboard.press('Enter');
        assert.equal(await resultText(page), tableFor('2', '2'));
        await page.keyboard.press('Tab');
        await page.keyboard.press(' ');
        assert.equal(await resultText(page), prompt, `Space on the focused ${names.clear}`);
        await page.click(at.A);
        await page.keyboard.type('9');
        await page.keyboard.press('Tab');
        await page.keyboard.type('9');
        await page.keyboard.press('Tab');
        await page.keyboard.press(' ');
        assert.equal(await resultText(page), tableFor('9', '9'), 'Space on the focused products');
        assert.equal(await page.$eval('textarea[hidden]', (box) => box.hidden), true);
        await context.close();
    });

    test('the result box: read-only, scrolled both ways, its table copied', async () => {
        const {page, context} = await openPage();
        for (const id of ['A', 'B']) {
            await emptyInput(page, id);
            await page.keyboard.type('9');
        }
        await page.click(at.products);
        const table = await resultText(page);
        await page.click(at.result);
        await page.keyboard.type('xyz');
        await page.keyboard.press('Backspace');
        await page.keyboard.press('Delete');
        assert.equal(await resultText(page), table, 'typing changes nothing');
        const scroll = await page.$eval(at.result, (box) =>
            [box.scrollWidth > box.clientWidth, box.scrollHeight > box.clientHeight]);
        assert.deepEqual(scroll, [true, true], 'longer and wider than the box');
        await chord(page, 'Control', 'End');
        await page.keyboard.press('End');
        // The caret's move scrolls the box at the next frame.
        await page.waitForFunction((box) => box.scrollLeft > 0 && box.scrollTop > 0,
            {timeout: 2000}, await page.$(at.result));
        // Select the last line with the keyboard, copy it, and paste it where it can be read.
        await chord(page, 'Shift', 'Home');
        await chord(page, 'Control', 'c');
        assert.equal(await readClipboard(page), tableFor('9', '9').split('\r\n').at(-1));
        await context.close();
    });

    test('an error shows the report in a modal dialog; Enter closes it and the page goes on',
        async () => {
            // A release whose core fails: its script knows that core's digest.
            const scratch = mkdtempSync(join(tmpdir(), 'vindrel-failing-'));
            const script = scriptForCore(site, failingWasm, scratch);
            const failing = await serve(site, {'/vindrel.wasm': failingWasm, '/vindrel.js': script});
            try {
                const {page, context} = await openPage({url: failing.url});
                await page.click(at.products);
                await page.waitForSelector('dialog[open]');
                const dialog = await page.$eval('dialog', (box) => ({
                    title: box.querySelector('h2').textContent,
                    text: box.querySelector('p:not(.buttons)').textContent,
                    modal: box.matches(':modal'),
                }));
                assert.deepEqual(dialog, {
                    title,
                    text: "Грешка при изпълнение '6':\n\nПрепълване",
                    modal: true,
                });
                assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
                await page.keyboard.press('Enter');
                await page.waitForSelector('dialog:not([open])');
                assert.equal(await resultText(page), 'до грешката');
                await page.click(at.clear);
                assert.equal(await resultText(page), prompt);
                await context.close();
            } finally {
                await failing.close();
                rmSync(scratch, {recursive: true, force: true});
            }
        });

    test('offline after the first visit', async () => {
        const own = await serve(site);
        try {
            const {page, context, requests} = await openPage({url: own.url});
            await page.evaluate(async () => {
                const registration = await navigator.serviceWorker.ready;
                if (!navigator.serviceWorker.controller)
                    await new Promise((resolve) =>
                        navigator.serviceWorker.addEventListener('controllerchange', resolve));
                return registration.active.state;
            });
            await own.close();
            await page.reload({waitUntil: 'load'});
            await coreLoaded(page);
            await page.click(at.products);
            assert.equal(await resultText(page), tableFor('4', '3'));
            // Nothing was asked of another origin, and nothing is stored but the cache.
            assert.deepEqual(requests.filter((url) => !url.startsWith(own.origin)), []);
            const stored = await page.evaluate(() => [document.cookie, localStorage.length,
                sessionStorage.length]);
            assert.deepEqual(stored, ['', 0, 0]);
            await context.close();
        } finally {
            await own.close();
        }
    });

    for (const viewport of [
        {width: 800, height: 600, deviceScaleFactor: 1},
        {width: 800, height: 600, deviceScaleFactor: 1.5},
        {width: 800, height: 600, deviceScaleFactor: 2},
        // A window the size of the form: the form as it is, not a column.
        {width: 467, height: 316, deviceScaleFactor: 1},
    ]) {
        test(`the whole form at ${viewport.width} × ${viewport.height}, ` +
            `scale ${viewport.deviceScaleFactor}`, async () => {
            const {page, context, problems} = await openPage({viewport});
            const shown = await readControls(page);
            const form = await page.$eval('main', (form) => {
                const rect = form.getBoundingClientRect();
                return [rect.left, rect.top, rect.width, rect.height];
            });
            const room = await page.evaluate(() =>
                [document.documentElement.clientWidth, document.documentElement.clientHeight]);
            // Drawn 1:1, in CSS pixels, at every resolution.
            assert.deepEqual(form.slice(2), [467, 316]);
            assert.ok(form[0] >= 0 && form[0] + form[2] <= room[0] + 0.5 &&
                form[1] + form[3] <= room[1] + 0.5, `the whole form in view: ${form} in ${room}`);
            for (const [name, place] of Object.entries(places)) {
                shown[name].forEach((got, i) => assert.ok(Math.abs(got - place[i]) <= 1,
                    `${name} at ${shown[name]}, not ${place}`));
            }
            // Still usable: a tap on the button gives the table.
            await page.click(at.products);
            assert.equal(await resultText(page), tableFor('4', '3'));
            assert.deepEqual(problems, []);
            await context.close();
        });
    }

    // Zoomed in, a window's CSS pixels are as many times larger, and as many fewer across it:
    // the form's text must keep its size in CSS pixels (so grow on the screen with the zoom), fit
    // its own boxes, and the page scroll up and down only.
    for (const {zoom, window: [width, height], isMobile} of [
        {zoom: 2, window: [1280, 500]},
        {zoom: 3, window: [1366, 650]},
        {zoom: 4, window: [1280, 720]},
        {zoom: 2, window: [720, 1280], isMobile: true},
    ]) {
        test(`zoomed to ${zoom * 100} % in a window of ${width} × ${height}` +
            `${isMobile ? ', a phone' : ''}: the text grows, fits, and the page scrolls one way`,
        async () => {
            const viewport = {width: Math.floor(width / zoom), height: Math.floor(height / zoom),
                deviceScaleFactor: zoom,
                isMobile: Boolean(isMobile), hasTouch: Boolean(isMobile)};
            const unzoomed = await titleWidth();
            const {page, context, problems} = await openPage({viewport});
            const shown = await layout(page);
            assert.deepEqual(shown.problems, []);
            assert.ok(shown.textWidth >= unzoomed - 0.5,
                `the title's text ${shown.textWidth} CSS px wide, not ${unzoomed}`);
            assert.ok(!shown.scrollsAcross, `scrolled across: ${shown.pageWidth} in ${viewport.width}`);
            // Still usable where it has to be scrolled to: a tap on the button gives the table.
            await page.click(at.products);
            assert.equal(await resultText(page), tableFor('4', '3'));
            assert.deepEqual(problems, []);
            await context.close();
        });
    }

    test('a minimum font size of 24 and 32 px: every text in its own box, the result readable',
        async () => {
            for (const minimumFontSize of [24, 32]) {
                const large = await launch({minimumFontSize});
                try {
                    for (const [width, height] of [[1280, 720], [600, 900]]) {
                        const context = await large.createBrowserContext();
                        const page = await context.newPage();
                        await page.setViewport({width, height});
                        await page.goto(server.url, {waitUntil: 'load'});
                        await coreLoaded(page);
                        const where = `at ${minimumFontSize} px in ${width} × ${height}`;
                        const shown = await layout(page);
                        assert.deepEqual(shown.problems, [], where);
                        const size = 16 * shown.textWidth / await titleWidth();
                        assert.ok(size >= minimumFontSize - 0.5, `${where}: the text at ${size} px`);
                        // Where the form at that size fits across the window, nothing scrolls
                        // across; in a narrower one the page may.
                        if (width === 1280)
                            assert.ok(!shown.scrollsAcross, `${where}: the page scrolls across`);
                        await page.click(at.products);
                        assert.equal(await resultText(page), tableFor('4', '3'), where);
                        // Enough of the table shows at once to read it; the rest is scrolled to.
                        const lines = await page.$eval(at.result, (box) => {
                            const style = getComputedStyle(box);
                            const padding = parseFloat(style.paddingTop) +
                                parseFloat(style.paddingBottom);
                            const lineHeight = (box.scrollHeight - padding) /
                                box.value.split('\n').length;
                            return (box.clientHeight - padding) / lineHeight;
                        });
                        assert.ok(lines >= 4, `${where}: ${lines} lines of the result show`);
                        await context.close();
                    }
                } finally {
                    await large.close();
                }
            }
        });

    test('after every click the result box shows its text from the top left, its caret at the start',
        async () => {
            const {page, context} = await openPage();
            for (const [control, digit] of [['A', '9'], ['B', '9']]) {
                await emptyInput(page, control);
                await page.keyboard.type(digit);
            }
            const box = () => page.$eval(at.result, (box) =>
                [box.scrollLeft, box.scrollTop, box.selectionStart, box.selectionEnd]);
            for (const button of ['products', 'products', 'clear']) {
                // Scrolled away and its caret at the end, as a person may leave it.
                await page.$eval(at.result, (box) => {
                    box.setSelectionRange(box.value.length, box.value.length);
                    box.scrollLeft = box.scrollWidth;
                    box.scrollTop = box.scrollHeight;
                });
                await page.click(at[button]);
                assert.deepEqual(await box(), [0, 0, 0, 0], `after ${button}`);
                if (button === 'clear')
                    break;
                // Back into the box by the keyboard: still from the top left.
                await page.click(at.A);
                await chord(page, 'Shift', 'Tab');
                assert.equal(await focused(page), 'result');
                assert.deepEqual(await box(), [0, 0, 0, 0], `in the box after ${button}`);
                assert.equal(await resultText(page), tableFor('9', '9'));
            }
            await context.close();
        });

    test('the title is read first; the focus still starts in the result box', async () => {
        const {page, context} = await openPage();
        const order = await page.$$eval('main > *', (elements) => elements.map((e) => e.tagName));
        assert.equal(order[0], 'H1');
        assert.equal(await focused(page), 'result');
        await context.close();
    });

    test('opened from the unpacked zip with a double-click: no server, no network', async () => {
        const folder = mkdtempSync(join(tmpdir(), 'vindrel-zip-'));
        try {
            execFileSync('cmake', ['-E', 'tar', 'xf', siteZip], {cwd: folder});
            const readme = readFileSync(join(folder, 'vindrel', 'README.txt'), 'utf8');
            assert.match(readme, /index\.html/);
            assert.match(readme, /щракнете два пъти/);
            // The notices of what the core and the font carry.
            const notices = readFileSync(join(folder, 'vindrel', 'THIRD-PARTY-NOTICES.txt'), 'utf8');
            for (const words of ['fast_float', 'system/lib/libc/musl/', 'system/lib/libcxx/',
                'SIL OPEN FONT LICENSE', 'UNICODE LICENSE V3'])
                assert.ok(notices.includes(words), words);
            const {page, context, problems, requests} =
                await openPage({url: pathToFileURL(join(folder, 'vindrel', 'index.html')).href});
            await page.click(at.products);
            assert.equal(await resultText(page), tableFor('4', '3'));
            await page.click(at.A);
            await chord(page, 'Control', 'a');
            await typeText(page, '12');
            assert.equal(await value(page, 'A'), '1', 'the rule');
            await page.click(at.clear);
            assert.equal(await resultText(page), prompt);
            assert.deepEqual(problems, []);
            assert.deepEqual(requests.filter((url) => !url.startsWith('file:')), []);
            await context.close();
        } finally {
            rmSync(folder, {recursive: true, force: true});
        }
    });

    test('without JavaScript the page says so, inside the window, over no control', async (t) => {
        if (browserName === 'firefox') {
            // puppeteer cannot turn scripts off over WebDriver BiDi.
            t.skip('Firefox: no way to turn JavaScript off from the driver');
            return;
        }
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setJavaScriptEnabled(false);
        await page.goto(server.url, {waitUntil: 'load'});
        // The words come when the script has not started for a while: asked from here, since
        // the page runs no script of a test's either.
        for (let tries = 0; tries < 100; ++tries) {
            if (await page.$eval('#no-script', (note) => getComputedStyle(note).visibility) ===
                'visible')
                break;
            await new Promise((resolve) => setTimeout(resolve, 100)); // polling for the words
        }
        const place = await page.$eval('#no-script', (note) => {
            const rect = note.getBoundingClientRect();
            const form = document.querySelector('main').getBoundingClientRect();
            const over = [...note.parentElement.children].filter((control) => {
                const other = control.getBoundingClientRect();
                return control !== note && control.getClientRects().length > 0 &&
                    other.left < rect.right && rect.left < other.right &&
                    other.top < rect.bottom && rect.top < other.bottom;
            }).map((control) => control.id);
            return {text: note.textContent, over, inside: rect.left >= form.left &&
                rect.right <= form.right && rect.top >= form.top && rect.bottom <= form.bottom};
        });
        assert.equal(place.text, 'Страницата не може да работи: включете JavaScript в ' +
            'браузъра или съобщете на администратора на сайта.');
        assert.ok(place.inside, 'inside the form');
        assert.deepEqual(place.over, [], 'the controls the words lie over');
        await context.close();
    });

    test('an input method\'s commit is judged against the box before the composition',
        async (t) => {
            if (browserName === 'firefox') {
                // WebDriver BiDi has no input method commands, and Firefox's puppeteer none.
                t.skip('Firefox: the driver can send no composition');
                return;
            }
            const {page, context} = await openPage();
            const client = await page.createCDPSession();
            // As a real input method sends it: "Process" keys around each step.
            const processKey = async (type) => client.send('Input.dispatchKeyEvent',
                {type, key: 'Process', code: 'KeyA', windowsVirtualKeyCode: 229});
            const compose = async (steps, commit) => {
                for (const step of steps) {
                    await processKey('rawKeyDown');
                    await client.send('Input.imeSetComposition',
                        {text: step, selectionStart: step.length, selectionEnd: step.length});
                    await processKey('keyUp');
                }
                await processKey('rawKeyDown');
                await client.send('Input.insertText', {text: commit});
                await processKey('keyUp');
            };
            const cases = [
                ['pinyin into an empty box', '', ['n', 'ni', "ni'h", "ni'hao"], '你好', '你'],
                ['kana into an empty box', '', ['に', 'にほ', 'にほん'], 'にほん', 'に'],
                ['a Cyrillic prediction', '', ['п', 'пе', 'пет'], 'пет', 'п'],
                ['into a full box, nothing selected', '4', ['x'], 'x', '4'],
                ['over the selected digit', '4*', ['x'], 'x', 'x'],
            ];
            const failures = [];
            for (const [name, holding, steps, commit, kept] of cases) {
                await page.click(at.B);
                await chord(page, 'Control', 'a');
                await page.keyboard.press('Delete');
                if (holding)
                    await typeText(page, holding.replace('*', ''));
                if (holding.endsWith('*'))
                    await chord(page, 'Control', 'a');
                else
                    await page.keyboard.press('End');
                await compose(steps, commit);
                const held = await value(page, 'B');
                if (held !== kept)
                    failures.push(`${name}: ${JSON.stringify(held)}`);
            }
            assert.deepEqual(failures, []);
            await context.close();
        });

    test('undo after a paste or a drop the rule cut down brings the box back', async () => {
        const {page, context} = await openPage();
        await page.click(at.A);
        await chord(page, 'Control', 'a');
        await copyToClipboard(page, '25');
        await page.focus(at.A);
        await chord(page, 'Control', 'a');
        await chord(page, 'Control', 'v');
        assert.equal(await value(page, 'A'), '2');
        await chord(page, 'Control', 'z');
        assert.equal(await value(page, 'A'), '4', 'Ctrl+Z gives the 4 back');
        assert.equal(await focused(page), 'A', 'the focus stays in A');
        assert.equal(await value(page, 'B'), '3', 'B is left alone');

        // A drop (synthetic: the drivers send no drag of text) of "78" into the emptied box.
        await page.keyboard.press('Delete');
        const dropped = await page.$eval(at.B, (box) => {
            box.focus();
            box.select();
            const data = new DataTransfer();
            data.setData('text/plain', ' 78');
            const event = new InputEvent('beforeinput', {inputType: 'insertFromDrop',
                dataTransfer: data, cancelable: true, bubbles: true});
            box.dispatchEvent(event);
            return [box.value, event.defaultPrevented];
        });
        assert.deepEqual(dropped, ['7', true], 'a drop follows the rule of a paste');
        await chord(page, 'Control', 'z');
        assert.equal(await value(page, 'B'), '3', 'Ctrl+Z after the drop');
        await context.close();
    });

    test('a screen reader hears what each click did; the focus stays on the button',
        async () => {
            const {page, context} = await openPage();
            const said = () => page.$eval('#announcement', (region) => region.textContent.trim());
            assert.equal(await said(), '', 'nothing at start-up');
            const region = await page.$eval('#announcement', (element) =>
                [element.getAttribute('role'), element.getAttribute('aria-live'),
                    element.getBoundingClientRect().width <= 1]);
            assert.deepEqual(region, ['status', 'polite', true]);
            await page.focus(at.products);
            await page.keyboard.press(' ');
            assert.equal(await said(), announcementFor('4', '3'));
            assert.equal(await focused(page), 'products');
            // The same outcome again is said again: a new node each time.
            const first = await page.$('#announcement p');
            await page.keyboard.press(' ');
            assert.ok(await first.evaluate((node) => !node.isConnected));
            assert.equal(await said(), announcementFor('4', '3'));
            await page.focus(at.clear);
            await page.keyboard.press('Enter');
            assert.equal(await said(), prompt);
            assert.equal(await focused(page), 'clear');
            if (browserName === 'chromium') {
                // In the browser's accessibility tree, where a screen reader reads it.
                const tree = await page.accessibility.snapshot({interestingOnly: false});
                const find = (node) => node.role === 'status' ? node
                    : (node.children ?? []).map(find).find(Boolean);
                const status = find(tree);
                assert.ok(status, 'a status region');
                assert.ok(JSON.stringify(status).includes(prompt), JSON.stringify(status));
            }
            await context.close();
        });

    test('the table prints whole: every line and every entry of 9 × 9', async () => {
        const {page, context} = await openPage();
        for (const input of ['A', 'B']) {
            await page.click(at[input]);
            await chord(page, 'Control', 'a');
            await typeText(page, '9');
        }
        await page.click(at.products);
        const pdf = await page.pdf({preferCSSPageSize: true, printBackground: false});
        const folder = mkdtempSync(join(tmpdir(), 'vindrel-print-'));
        try {
            writeFileSync(join(folder, 'page.pdf'), pdf);
            const text = execFileSync('pdftotext', ['-layout', 'page.pdf', '-'],
                {cwd: folder, encoding: 'utf8'});
            const pages = execFileSync('pdfinfo', ['page.pdf'], {cwd: folder, encoding: 'utf8'});
            assert.match(pages, /Pages:\s+1\n/, 'one page');
            // Compared without white space, which the print's layout places as it must.
            const bare = (shown) => shown.replace(/\s+/g, '');
            assert.ok(bare(text).includes(bare(names.title)), `the title «${names.title}» in ${text}`);
            const lines = tableFor('9', '9').split('\r\n').slice(1);
            assert.equal(lines.length, 9);
            for (const [i, line] of lines.entries())
                assert.ok(bare(text).includes(bare(line)), `line ${i + 1} whole, «${line}», in ${text}`);
            for (const caption of [names.products, names.clear])
                assert.ok(!bare(text).includes(bare(caption)), `no button «${caption}» in ${text}`);
        } finally {
            rmSync(folder, {recursive: true, force: true});
        }
        await context.close();
    });

    test('no accessibility violation', async () => {
        const {page, context} = await openPage();
        const results = await new AxePuppeteer(page).analyze();
        assert.deepEqual(results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target)}`),
            []);
        await context.close();
    });
});
