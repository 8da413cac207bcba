// Starts the browser a test runs in, headless, from Debian's packages: Chromium over the
// DevTools protocol, Firefox over WebDriver BiDi. Nothing is downloaded; each run has a
// profile of its own, which puppeteer removes when the browser is closed. And what every test
// of the page waits for before it uses the page.

import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import puppeteer from 'puppeteer-core';

// The form once the page can be used: its core is in, and a screen reader is no longer told
// that the form is busy.
export const usable = 'main:not([aria-busy="true"])';

export const browserName = process.env.VINDREL_BROWSER ?? 'chromium';

// minimumFontSize: the browser's setting of that name, in CSS pixels (a low-vision reader's).
export async function launch({minimumFontSize} = {}) {
    if (browserName === 'firefox') {
        const minimum = minimumFontSize ? Object.fromEntries(['x-cyrillic', 'x-western',
            'x-unicode'].map((group) => [`font.minimum-size.${group}`, minimumFontSize])) : {};
        return puppeteer.launch({
            browser: 'firefox',
            executablePath: process.env.VINDREL_FIREFOX ?? '/usr/bin/firefox-esr',
            headless: true,
            extraPrefsFirefox: {
                // The clipboard of the test's own copy and paste, without asking.
                'dom.events.asyncClipboard.readText': true,
                'dom.events.testing.asyncClipboard': true,
                ...minimum,
            },
        });
    }
    let userDataDir;
    if (minimumFontSize) {
        // A profile of its own with the setting, removed when the browser is closed.
        userDataDir = mkdtempSync(join(tmpdir(), 'vindrel-chromium-'));
        mkdirSync(join(userDataDir, 'Default'));
        writeFileSync(join(userDataDir, 'Default', 'Preferences'), JSON.stringify(
            {webkit: {webprefs: {minimum_font_size: minimumFontSize}}}));
    }
    const browser = await puppeteer.launch({
        userDataDir,
        browser: 'chrome',
        executablePath: process.env.VINDREL_CHROMIUM ?? '/usr/bin/chromium',
        headless: true,
        // Scroll bars as a person sees them, not hidden as for screenshots.
        ignoreDefaultArgs: ['--hide-scrollbars'],
        // Chromium's sandbox refuses to run as root, which a container's CI often is; any other
        // user keeps it.
        args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu',
            '--no-first-run', '--disable-dev-shm-usage', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
    });
    if (userDataDir) {
        const close = browser.close.bind(browser);
        browser.close = async () => {
            await close();
            rmSync(userDataDir, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
        };
    }
    return browser;
}
