// Starts the browser a test runs in, headless, from Debian's packages: Chromium over the
// DevTools protocol, Firefox over WebDriver BiDi. Nothing is downloaded; each run has a
// profile of its own, which puppeteer removes when the browser is closed. And what every test
// of the page waits for before it uses the page.

import puppeteer from 'puppeteer-core';

// The form once the page can be used: its core is in, and a screen reader is no longer told
// that the form is busy.
export const usable = 'main:not([aria-busy="true"])';

export const browserName = process.env.VINDREL_BROWSER ?? 'chromium';

export async function launch() {
    if (browserName === 'firefox') {
        return puppeteer.launch({
            browser: 'firefox',
            executablePath: process.env.VINDREL_FIREFOX ?? '/usr/bin/firefox-esr',
            headless: true,
            extraPrefsFirefox: {
                // The clipboard of the test's own copy and paste, without asking.
                'dom.events.asyncClipboard.readText': true,
                'dom.events.testing.asyncClipboard': true,
            },
        });
    }
    return puppeteer.launch({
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
}
