// The page in WebKit, the engine of Safari and of every browser on an iPad: Debian's WebKitGTK
// (its MiniBrowser) on the test's X display, driven over WebDriver by Debian's WebKitWebDriver
// with selenium-webdriver as the client. It covers what that driver allows: places, colours,
// texts, names and roles; Tab and Shift+Tab; typing every class of character a keyboard sends;
// both buttons by mouse and keyboard and what the live region says; the read-only result box;
// the error dialog; offline after the first visit; and a server that sends the core with the
// wrong type or allows no script. The driver has no clipboard, no input method, no printing,
// no switch for JavaScript, and its screenshots come out empty under Xvfb.
//   VINDREL_WEBKIT=MiniBrowser VINDREL_SITE=DIR VINDREL_FAILING_WASM=FILE
//   VINDREL_CHARACTER_TABLE=FILE tests/under-xvfb node --test webkit.test.mjs

import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {closeSync, cpSync, mkdtempSync, openSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {Builder, By, Key} from 'selenium-webdriver';

import {announcementFor, backgrounds, characterClasses, formBox, fromUnits, measureLayout,
    names, places, prompt, tableFor, texts as openingTexts, title, typeable, wellFormed} from
    './expected.mjs';
import {usable} from './browser.mjs';
import {accepting, freePort, scriptForCore, startFaultyServer} from './servers.mjs';
import {serve} from '../../scripts/serve.mjs';

const site = process.env.VINDREL_SITE;
const failingWasm = process.env.VINDREL_FAILING_WASM;
const miniBrowser = process.env.VINDREL_WEBKIT;

// The controls, found as a person sees them: by kind and order on the page; their names and
// roles are checked as WebKit tells a screen reader of them.
const find = {
    title: 'main h1',
    labelA: 'main label:nth-of-type(1)',
    A: 'main input:nth-of-type(1)',
    labelB: 'main label:nth-of-type(2)',
    B: 'main input:nth-of-type(2)',
    products: 'main button:nth-of-type(1)',
    clear: 'main button:nth-of-type(2)',
    result: 'main textarea:not([hidden])',
};

let server;
let logs;

before(async () => {
    server = await serve(site);
    logs = mkdtempSync(join(tmpdir(), 'vindrel-webkit-'));
});

after(async () => {
    await server?.close();
    rmSync(logs, {recursive: true, force: true});
});

// How long one WebDriver command may take before the test says which one hung: WebKit's driver
// waits for good when its browser stops answering.
const commandTime = 30000;

function bounded(promise, what, log) {
    let timer;
    const late = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} took over ${commandTime / 1000} s; ` +
            `the driver said:\n${readFileSync(log, 'utf8')}`)), commandTime);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// A browser of its own, for one visitor, with the page at url opened: its own WebKitWebDriver
// and MiniBrowser, so that no test inherits what an earlier one left in the driver. closePage
// ends both.
async function openPage(url = server.url, {ready = true} = {}) {
    const port = await freePort();
    const log = join(logs, `driver-${port}.log`);
    const output = openSync(log, 'w');
    const webDriver = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
        {stdio: ['ignore', output, output]});
    closeSync(output);
    let driver;
    try {
        await accepting(port, webDriver, log);
        driver = await bounded(new Builder().usingServer(`http://127.0.0.1:${port}`)
            .withCapabilities({
                'browserName': 'MiniBrowser',
                'webkitgtk:browserOptions': {binary: miniBrowser, args: ['--automation']},
            }).build(), 'starting the browser', log);
        Object.assign(driver, {webDriver, log});
        await driver.manage().window().setRect({width: 800, height: 600});
        await bounded(driver.get(url), `opening ${url}`, log);
        // Ready: the form usable, and the focus where the page starts it, in the result box.
        // WebKit moves the focus to the autofocus control at a rendering update, which may come
        // after the core is in; a click before it would lose its focus to it.
        if (ready) {
            await driver.wait(() => usableIn(driver), 15000);
            await driver.wait(async () => (await focused(driver)) === 'result', 5000)
                .catch(async () => assert.equal(await focused(driver), 'result',
                    'the focus starts in the result box'));
        }
        return driver;
    } catch (error) {
        await closePage(driver ?? {webDriver, log});
        throw error;
    }
}

async function closePage(driver) {
    try {
        if (driver.quit)
            await bounded(driver.quit(), 'closing the browser', driver.log);
    } finally {
        const webDriver = driver.webDriver;
        if (webDriver.exitCode === null && webDriver.signalCode === null) {
            const exited = new Promise((resolve) => webDriver.once('exit', resolve));
            webDriver.kill('SIGTERM');
            await exited;
        }
    }
}

const usableIn = (driver) =>
    driver.executeScript('return !!document.querySelector(arguments[0])', usable);
const element = (driver, name) => driver.findElement(By.css(find[name]));

// WebKitWebDriver first asks the page, by a script of its own, whether the element is a file
// input, and only then clicks. Under load it now and then cannot read that script's answer and
// fails before anything was clicked; then the click is sent again. Any other failure stands.
async function clickOn(driver, name) {
    for (let attempt = 1; ; ++attempt) {
        try {
            return await (await element(driver, name)).click();
        } catch (error) {
            if (attempt === 3 || !/^Could not (parse|retrieve) element file upload/
                .test(error?.message ?? ''))
                throw error;
        }
    }
}

const valueOf = (driver, name) =>
    driver.executeScript('return document.querySelector(arguments[0]).value', find[name]);
const resultText = async (driver) => (await valueOf(driver, 'result')).replace(/\n/g, '\r\n');
const said = (driver) =>
    driver.executeScript('return document.getElementById("announcement").textContent');

async function focused(driver) {
    for (const [name, selector] of Object.entries(find)) {
        if (await driver.executeScript('return document.activeElement === ' +
            'document.querySelector(arguments[0])', selector))
            return name;
    }
    return driver.executeScript('return document.activeElement?.id ?? ""');
}

const press = (driver, ...keys) => driver.actions().sendKeys(...keys).perform();
const chord = (driver, modifier, key) =>
    driver.actions().keyDown(modifier).sendKeys(key).keyUp(modifier).perform();

// Ctrl+A, and on only once the box shows its text selected, as a person would see it: the
// driver may send the next key before WebKit has carried out the shortcut.
async function selectAll(driver, name) {
    await chord(driver, Key.CONTROL, 'a');
    await driver.wait(() => driver.executeScript(`
        const box = document.querySelector(arguments[0]);
        return box.selectionStart === 0 && box.selectionEnd === box.value.length;`,
    find[name]), 5000);
}

async function emptyInput(driver, name) {
    await clickOn(driver, name);
    await selectAll(driver, name);
    await press(driver, Key.DELETE);
}

describe('the page in WebKit', () => {
    test('title, language, texts, places, colours, names and roles as the form describes',
        async () => {
            const driver = await openPage();
            try {
                assert.equal(await driver.getTitle(), title);
                assert.equal(await driver.executeScript('return document.documentElement.lang'),
                    'bg');
                const shown = await driver.executeScript(`
                    const form = document.querySelector('main').getBoundingClientRect();
                    const out = {};
                    for (const [name, selector] of Object.entries(arguments[0])) {
                        const element = document.querySelector(selector);
                        const rect = element.getBoundingClientRect();
                        const style = getComputedStyle(element);
                        out[name] = {
                            place: [rect.left - form.left, rect.top - form.top, rect.width,
                                rect.height],
                            background: style.backgroundColor,
                            font: [style.fontFamily, style.fontSize],
                            text: element.localName === 'button' || !('value' in element)
                                ? element.textContent : element.value,
                        };
                    }
                    const main = document.querySelector('main');
                    const box = main.getBoundingClientRect();
                    out.form = [box.width, box.height, getComputedStyle(main).backgroundColor];
                    return out;`, find);
                assert.deepEqual(shown.form, formBox);
                for (const [name, place] of Object.entries(places)) {
                    shown[name].place.forEach((got, i) => assert.ok(Math.abs(got - place[i]) <= 1,
                        `${name} at ${shown[name].place}, not ${place}`));
                    // WebKitGTK 2.52 gives the family names without their quotes.
                    assert.match(shown[name].font[0].replaceAll('"', ''),
                        /^Times New Roman, Liberation Serif/);
                    assert.equal(shown[name].font[1], '16px');
                }
                for (const [name, background] of Object.entries(backgrounds))
                    assert.equal(shown[name].background, background, name);
                const texts = Object.fromEntries(Object.keys(find).map((name) =>
                    [name, shown[name].text]));
                assert.deepEqual({...texts, result: texts.result.replace(/\n/g, '\r\n')}, openingTexts);
                // What a screen reader is told of each control, as WebKit computes it.
                const named = {};
                for (const name of ['title', 'A', 'B', 'products', 'clear', 'result']) {
                    const control = await element(driver, name);
                    named[name] = [await control.getAriaRole(), await control.getAccessibleName()];
                }
                assert.deepEqual(named, {
                    title: ['heading', names.title],
                    A: ['textbox', names.A],
                    B: ['textbox', names.B],
                    products: ['button', names.products],
                    clear: ['button', names.clear],
                    result: ['textbox', names.result],
                });
            } finally {
                await closePage(driver);
            }
        });

    test('the focus starts in the result box; Tab and Shift+Tab follow the form', async () => {
        const driver = await openPage();
        try {
            const order = [];
            for (let i = 0; i < 4; ++i) {
                await press(driver, Key.TAB);
                order.push(await focused(driver));
            }
            assert.deepEqual(order, ['A', 'B', 'products', 'clear']);
            const back = [];
            for (let i = 0; i < 4; ++i) {
                await chord(driver, Key.SHIFT, Key.TAB);
                back.push(await focused(driver));
            }
            assert.deepEqual(back, ['products', 'B', 'A', 'result']);
        } finally {
            await closePage(driver);
        }
    });

    test('one character an input: every class of character a keyboard types, into both ' +
        'inputs, and the table it gives', async () => {
        const driver = await openPage();
        try {
            const failures = [];
            // The driver sends a tab or a line break as the Tab or Enter key, which move the
            // focus or press nothing: those rows are typed in the other browsers alone.
            const rows = characterClasses.filter((row) => {
                const entered = fromUnits(row.entered);
                return row.typed && typeable(entered) && wellFormed(row.entered) &&
                    !/[\t\r\n]/.test(entered);
            });
            assert.ok(rows.length > 60, `${rows.length} rows`);
            for (const row of rows) {
                for (const input of ['A', 'B']) {
                    await emptyInput(driver, input);
                    if (row.over.length > 0) {
                        await press(driver, fromUnits(row.over));
                        await selectAll(driver, input);
                    }
                    await press(driver, fromUnits(row.entered));
                    const held = await valueOf(driver, input);
                    if (held !== fromUnits(row.kept))
                        failures.push(`${row.name}, into ${input}: ${JSON.stringify(held)}`);
                    await clickOn(driver, 'products');
                    const a = await valueOf(driver, 'A');
                    const b = await valueOf(driver, 'B');
                    if (/^[0-9]?$/.test(a) && /^[0-9]?$/.test(b) &&
                        (await resultText(driver)) !== tableFor(a, b))
                        failures.push(`${row.name}: the table of ${a} and ${b}`);
                }
            }
            assert.deepEqual(failures, []);
        } finally {
            await closePage(driver);
        }
    });

    test('products and clear, by mouse and by keyboard, and what the live region says; the ' +
        'result box is read-only', async () => {
        const driver = await openPage();
        try {
            await clickOn(driver, 'products');
            assert.equal(await resultText(driver), tableFor('4', '3'));
            assert.equal(await said(driver), announcementFor('4', '3'));
            assert.equal(await focused(driver), 'products', 'the focus stays on the button');
            await clickOn(driver, 'clear');
            assert.equal(await resultText(driver), prompt);
            assert.deepEqual([await valueOf(driver, 'A'), await valueOf(driver, 'B')], ['', '']);
            assert.equal((await said(driver)).trim(), prompt);
            // The same outcome twice is a new text each time, so that it is said twice.
            const first = await said(driver);
            await clickOn(driver, 'clear');
            assert.notEqual(await said(driver), first);

            await clickOn(driver, 'A');
            await press(driver, '2', Key.TAB, '2', Key.ENTER, Key.ESCAPE);
            assert.equal(await resultText(driver), prompt, 'Enter and Escape in an input');
            await press(driver, Key.TAB);
            assert.equal(await focused(driver), 'products');
            await press(driver, Key.ENTER);
            assert.equal(await resultText(driver), tableFor('2', '2'), 'Enter on products');
            await press(driver, Key.TAB, Key.SPACE);
            assert.equal(await resultText(driver), prompt, `Space on ${names.clear}`);

            await clickOn(driver, 'result');
            await press(driver, 'xyz', Key.BACK_SPACE, Key.DELETE);
            assert.equal(await resultText(driver), prompt, 'the result box takes no typing');
        } finally {
            await closePage(driver);
        }
    });

    test('in a window narrower than the form: a column that fits, scrolled up and down only; ' +
        'after a click the result box from its top left', async () => {
        const driver = await openPage();
        try {
            // As narrow as MiniBrowser's window goes (its tool bar keeps it wider than 320).
            await driver.manage().window().setRect({width: 360, height: 480});
            const across = () => driver.executeScript('return document.documentElement.clientWidth');
            await driver.wait(async () => (await across()) < formBox[0], 5000).catch(async () =>
                assert.fail(`the page ${await across()} px across`));
            const shown = await driver.executeScript(measureLayout);
            assert.deepEqual(shown.problems, []);
            assert.ok(!shown.scrollsAcross, `scrolled across: ${shown.pageWidth}`);
            const box = () => driver.executeScript(`
                const box = document.querySelector(arguments[0]);
                return [box.scrollLeft, box.scrollTop, box.selectionStart, box.selectionEnd];`,
            find.result);
            await driver.executeScript(`
                const box = document.querySelector(arguments[0]);
                box.setSelectionRange(box.value.length, box.value.length);
                box.scrollLeft = box.scrollWidth;
                box.scrollTop = box.scrollHeight;`, find.result);
            await clickOn(driver, 'products');
            assert.equal(await resultText(driver), tableFor('4', '3'));
            assert.deepEqual(await box(), [0, 0, 0, 0]);
        } finally {
            await closePage(driver);
        }
    });

    test('an error shows the report in a modal dialog; Enter closes it and the page goes on',
        async () => {
            const scratch = mkdtempSync(join(tmpdir(), 'vindrel-failing-'));
            const failing = await serve(site, {
                '/vindrel.wasm': failingWasm,
                '/vindrel.js': scriptForCore(site, failingWasm, scratch),
            });
            const driver = await openPage(failing.url);
            try {
                await clickOn(driver, 'products');
                const dialog = await driver.executeScript(`
                    const box = document.querySelector('dialog');
                    return [box.open, box.matches(':modal'), box.querySelector('h2').textContent,
                        document.getElementById('error-text').textContent,
                        document.activeElement.textContent];`);
                assert.deepEqual(dialog,
                    [true, true, title, "Грешка при изпълнение '6':\n\nПрепълване", 'OK']);
                await press(driver, Key.ENTER);
                assert.equal(await driver.executeScript('return document.querySelector("dialog").open'),
                    false);
                assert.equal(await resultText(driver), 'до грешката');
                await clickOn(driver, 'clear');
                assert.equal(await resultText(driver), prompt);
            } finally {
                await closePage(driver);
                await failing.close();
                rmSync(scratch, {recursive: true, force: true});
            }
        });

    test('offline after the first visit', async () => {
        const own = await serve(site);
        const driver = await openPage(own.url);
        try {
            await driver.wait(() => driver.executeScript(
                'return !!navigator.serviceWorker.controller'), 15000);
            await own.close();
            await driver.navigate().refresh();
            await driver.wait(() => usableIn(driver), 15000);
            await clickOn(driver, 'products');
            assert.equal(await resultText(driver), tableFor('4', '3'));
        } finally {
            await closePage(driver);
            await own.close();
        }
    });

    test('a core sent as application/octet-stream still runs; a script sent as text/plain ' +
        'with nosniff leaves the words that say the page cannot work', async () => {
        const root = mkdtempSync(join(tmpdir(), 'vindrel-faulty-'));
        cpSync(site, root, {recursive: true});
        const faulty = await startFaultyServer(root);
        try {
            faulty.faults['/vindrel.wasm'] = {type: 'application/octet-stream'};
            let driver = await openPage(`${faulty.origin}/`);
            try {
                await clickOn(driver, 'products');
                assert.equal(await resultText(driver), tableFor(openingTexts.A, openingTexts.B));
            } finally {
                await closePage(driver);
            }
            delete faulty.faults['/vindrel.wasm'];
            faulty.faults['/vindrel.js'] = {type: 'text/plain', nosniff: true};
            driver = await openPage(`${faulty.origin}/`, {ready: false});
            try {
                await driver.wait(() => driver.executeScript(`
                    const note = document.getElementById('no-script');
                    return note && getComputedStyle(note).visibility === 'visible';`), 10000);
                assert.equal(await driver.executeScript(
                    'return document.getElementById("no-script").textContent'),
                'Страницата не може да работи: включете JavaScript в браузъра или съобщете на ' +
                    'администратора на сайта.');
            } finally {
                await closePage(driver);
            }
        } finally {
            await faulty.close();
            rmSync(root, {recursive: true, force: true});
        }
    });
});
