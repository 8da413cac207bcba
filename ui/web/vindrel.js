// The page's one script: loads the core (vindrel.wasm) behind the window that the markup
// already shows, binds the page's events to the core's operations (a click, the one-character
// rule), whose state is the page's own elements, tells a screen reader what each click did, holds
// the inputs to the one-character rule and shows the report of an error. Nothing is sent or
// stored anywhere. A classic script, not a module, so that the page also works when it is
// opened from the file system, where browsers run no module.
(() => {
'use strict';

const scriptUrl = document.currentScript.src;
// The words for a page whose script does not run.
document.getElementById('no-script')?.remove();

// What the page's markup, written from the form's description, asks of the script: the inputs
// that hold the one-character rule (data-one-character), whose texts go with every click, the
// buttons whose clicks run in the core (data-click), and the boxes whose caret the keyboard
// moves (data-caret). The core names each element by its id.
const form = document.querySelector('[data-form]');
const ruledInputs = [...form.querySelectorAll('[data-one-character]')];
const buttons = [...form.querySelectorAll('[data-click]')];
const caretBoxes = [...form.querySelectorAll('[data-caret]')];

// Until the core is in (or has failed to come), the form is busy, as a screen reader is told
// (the markup says so from the start); a click meanwhile waits for it. It stops being busy only
// once the document has finished loading: Orca 48 drops an event that follows another of the
// same kind from the same browser within a tenth of a second, and the form's busy state changing
// just before the document's own end of loading hid that end from it, so that Orca took the
// page for still loading and said nothing of the first moves of the focus.
function notBusy() {
    const clear = () => form.removeAttribute('aria-busy');
    if (document.readyState === 'complete')
        clear();
    else
        window.addEventListener('load', () => setTimeout(clear), {once: true});
}

let core = null;

// Texts cross into the core as UTF-16 code units, as it holds them: converted here only.
function toCore(text) {
    const at = core.vindrel_buffer(text.length);
    const units = new Uint16Array(core.memory.buffer, at, text.length);
    for (let i = 0; i < text.length; ++i)
        units[i] = text.charCodeAt(i);
}

function fromCore() {
    const length = core.vindrel_result_length();
    const units = new Uint16Array(core.memory.buffer, core.vindrel_result(), length);
    let text = '';
    for (let i = 0; i < length; i += 4096)
        text += String.fromCharCode.apply(null, units.subarray(i, i + 4096));
    return text;
}

// Several texts as one, each after its length in two code units, the high half first; and
// back.
const joinTexts = (texts) => texts.map((text) =>
    String.fromCharCode(text.length >>> 16, text.length & 0xFFFF) + text).join('');

function splitTexts(joined) {
    const texts = [];
    for (let at = 0; at + 2 <= joined.length;) {
        const length = joined.charCodeAt(at) * 0x10000 + joined.charCodeAt(at + 1);
        texts.push(joined.slice(at + 2, at + 2 + length));
        at += 2 + length;
    }
    return texts;
}

// An element's text as the core holds it: a textarea holds one LF for each CR LF, a label or a
// button holds its text as its content.
const isMultiLine = (element) => element instanceof HTMLTextAreaElement;
const holdsValue = (element) => 'value' in element && !(element instanceof HTMLButtonElement);

// A box given a new text shows it from its top left, its caret at the start, as the desktop
// windows' boxes do (a browser leaves the caret at the end, and the box scrolled to it).
function showText(element, text) {
    const shown = isMultiLine(element) ? text.replace(/\r\n/g, '\n') : text;
    if (holdsValue(element)) {
        if (element.value !== shown)
            element.value = shown;
        if (isMultiLine(element)) {
            element.setSelectionRange(0, 0);
            element.scrollTop = 0;
            element.scrollLeft = 0;
        }
    } else if (element.textContent !== shown) {
        element.textContent = shown;
    }
}

// A click: the core takes the button and the inputs' texts, runs the click and gives back what
// to say of it (or the error's report) and each text the handler wrote.
function click(button) {
    // A click before the core is there waits for it.
    if (!core) {
        ready.then(() => click(button));
        return;
    }
    toCore(joinTexts([button.id, ...ruledInputs.flatMap((input) => [input.id, input.value])]));
    const error = core.vindrel_click();
    const [outcome, ...written] = splitTexts(fromCore());
    for (let i = 0; i + 1 < written.length; i += 2)
        showText(document.getElementById(written[i]), written[i + 1]);
    for (const input of ruledInputs)
        remember(input);
    showPrinted();
    if (error) {
        showError(outcome);
        return;
    }
    if (outcome)
        announce(outcome);
}

// The result as it prints, all of it: the copy of the box it names.
const printed = document.getElementById('printed-result');
const showPrinted = () => {
    printed.textContent = document.getElementById(printed.dataset.copyOf).value;
};
showPrinted();

// What a click did, said by a screen reader while the focus stays on the button: a new
// paragraph each time, and the same outcome as the last one with a no-break space after it,
// which is not spoken, so that the same outcome twice is said twice in every browser (Chromium
// tells a screen reader of no change to the same text).
const announcement = document.getElementById('announcement');

function announce(text) {
    const said = document.createElement('p');
    said.textContent = announcement.textContent === text ? `${text}\u00A0` : text;
    announcement.replaceChildren(said);
}

const dialog = document.getElementById('error');
document.getElementById('error-ok').addEventListener('click', () => dialog.close());

function showError(report) {
    document.getElementById('error-text').textContent = report;
    const focus = document.activeElement;
    dialog.addEventListener('close', () => focus && focus.focus(), {once: true});
    dialog.showModal();
    document.getElementById('error-ok').focus();
}

// The one-character rule, for every way text gets into an input. An insertion whose text is
// known before it is made (typing, a paste, a drop, a phone keyboard's replacement) is judged
// first: one the rule refuses is never made, and one it cuts down is made cut down, as one edit
// that the browser's undo takes back whole. Anything else (a deletion, an undo, an input
// method's commit) is checked once made, against the box as it was before it, or before the
// composition began; one the rule refuses is taken back, one it cuts down is cut.
const before = new Map();
const composing = new Set();
let replacing = false;

function remember(input) {
    if (composing.has(input))
        return; // the box before the composition stays the one to judge its commit against
    const value = input.value;
    before.set(input, {
        value,
        start: input.selectionStart ?? value.length,
        end: input.selectionEnd ?? value.length,
    });
}

// What the rule keeps of an edit that changed the box from state to edited; null: refused.
function ruled(state, edited) {
    toCore(state.value + edited);
    return core.vindrel_one_character_edit(state.value.length, state.start, state.end)
        ? fromCore()
        : null;
}

// Replaces the box's whole text with kept as one edit that the browser's undo takes back.
function replaceWhole(input, kept) {
    input.focus();
    input.setSelectionRange(0, input.value.length);
    replacing = true;
    try {
        document.execCommand(kept === '' ? 'delete' : 'insertText', false, kept);
    } finally {
        replacing = false;
    }
    if (input.value !== kept) // where the browser made no such edit
        input.value = kept;
    input.setSelectionRange(kept.length, kept.length);
    remember(input);
}

function apply(input, state) {
    const edited = input.value;
    if (edited === state.value)
        return;
    const kept = ruled(state, edited);
    if (kept === null) {
        input.value = state.value;
        input.setSelectionRange(state.start, state.end);
    } else if (kept !== edited) {
        input.value = kept;
        input.setSelectionRange(kept.length, kept.length);
    }
}

// A pasted or dropped text, whole (a one-line box would take its first line only, or join its
// lines), in place of the selection.
function insertBrought(input, brought) {
    const state = before.get(input);
    toCore(state.value + brought);
    const kept = core.vindrel_pasted_edit(state.value.length, state.start, state.end)
        ? fromCore()
        : null;
    if (kept !== null && kept !== state.value)
        replaceWhole(input, kept);
}

for (const input of ruledInputs) {
    remember(input);
    input.addEventListener('paste', (event) => {
        if (!core || !event.clipboardData)
            return;
        event.preventDefault();
        remember(input);
        insertBrought(input, event.clipboardData.getData('text/plain'));
    });
    input.addEventListener('beforeinput', (event) => {
        if (replacing || !core || composing.has(input) || event.isComposing ||
            event.inputType === 'insertCompositionText')
            return;
        remember(input);
        if (event.inputType === 'insertFromDrop' && event.dataTransfer) {
            event.preventDefault();
            insertBrought(input, event.dataTransfer.getData('text/plain'));
            return;
        }
        if (!event.cancelable || typeof event.data !== 'string' ||
            !['insertText', 'insertReplacementText'].includes(event.inputType))
            return;
        const state = before.get(input);
        const edited = state.value.slice(0, state.start) + event.data + state.value.slice(state.end);
        const kept = ruled(state, edited);
        if (kept === edited)
            return; // made by the browser, as it is
        event.preventDefault();
        if (kept !== null && kept !== state.value)
            replaceWhole(input, kept);
    });
    input.addEventListener('input', (event) => {
        if (replacing || !core || composing.has(input) || event.isComposing)
            return;
        apply(input, before.get(input));
        remember(input);
    });
    input.addEventListener('compositionstart', () => {
        remember(input);
        composing.add(input);
    });
    input.addEventListener('compositionend', () => {
        composing.delete(input);
        if (core) {
            apply(input, before.get(input));
            remember(input);
        }
    });
    for (const type of ['select', 'keyup', 'mouseup', 'focus'])
        input.addEventListener(type, () => remember(input));
    // Enter and Escape in an input click nothing; there is no form to submit.
    input.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === 'Escape')
            event.preventDefault();
    });
}

// The markup's buttons cannot be clicked before this script is here to answer them; from now on a
// click is answered, once the core is in if it is still coming.
for (const button of buttons) {
    button.addEventListener('click', () => click(button));
    button.disabled = false;
}

// The result box is read-only, but its caret moves, selects and scrolls from the keyboard, as
// in the desktop windows. Chromium moves no caret in a read-only box, so the keys that move
// it are handled here, the same in every browser. Lines never wrap: a line is a line of text.
const measure = document.createElement('canvas').getContext('2d');

function scrollToCaret(box, at) {
    const style = getComputedStyle(box);
    const lineStart = box.value.lastIndexOf('\n', at - 1) + 1;
    const line = box.value.slice(0, lineStart).split('\n').length - 1;
    const lineHeight = (box.scrollHeight - parseFloat(style.paddingTop) -
        parseFloat(style.paddingBottom)) / box.value.split('\n').length;
    measure.font = style.font;
    const x = measure.measureText(box.value.slice(lineStart, at)).width + parseFloat(style.paddingLeft);
    const y = line * lineHeight + parseFloat(style.paddingTop);
    if (x < box.scrollLeft)
        box.scrollLeft = Math.max(0, x - box.clientWidth / 3);
    else if (x > box.scrollLeft + box.clientWidth - 2)
        box.scrollLeft = x - box.clientWidth + box.clientWidth / 3;
    if (y < box.scrollTop)
        box.scrollTop = y;
    else if (y + lineHeight > box.scrollTop + box.clientHeight)
        box.scrollTop = y + lineHeight - box.clientHeight;
}

// Where a key moves the caret from focus in text, as the desktop windows' boxes move it;
// undefined for a key that moves nothing here.
function caretMove(text, focus, key, control) {
    const lineStart = (at) => text.lastIndexOf('\n', at - 1) + 1;
    const lineEnd = (at) => {
        const end = text.indexOf('\n', at);
        return end < 0 ? text.length : end;
    };
    const toLine = (start, column) => Math.min(start + column, lineEnd(start));
    // Whether at falls between the halves of a surrogate pair (the browser's own decoding).
    const isLow = (at) => at > 0 && at < text.length && text.codePointAt(at - 1) > 0xFFFF;
    switch (key) {
    case 'Home':
        return control ? 0 : lineStart(focus);
    case 'End':
        return control ? text.length : lineEnd(focus);
    case 'ArrowLeft': {
        if (control)
            return undefined;
        const to = Math.max(0, focus - 1);
        return isLow(to) ? to - 1 : to;
    }
    case 'ArrowRight': {
        if (control)
            return undefined;
        const to = Math.min(text.length, focus + 1);
        return isLow(to) ? to + 1 : to;
    }
    case 'ArrowUp': {
        if (control)
            return undefined;
        const start = lineStart(focus);
        return start === 0 ? 0 : toLine(lineStart(start - 1), focus - start);
    }
    case 'ArrowDown': {
        if (control)
            return undefined;
        const start = lineStart(focus);
        return lineEnd(focus) === text.length ? text.length
                                              : toLine(lineEnd(focus) + 1, focus - start);
    }
    default:
        return undefined;
    }
}

const moveCaret = (box, event) => {
    if (event.altKey)
        return;
    const backward = box.selectionDirection === 'backward';
    const anchor = backward ? box.selectionEnd : box.selectionStart;
    const focus = backward ? box.selectionStart : box.selectionEnd;
    const to = caretMove(box.value, focus, event.key, event.ctrlKey || event.metaKey);
    if (to === undefined)
        return;
    event.preventDefault();
    if (event.shiftKey)
        box.setSelectionRange(Math.min(anchor, to), Math.max(anchor, to),
            to < anchor ? 'backward' : 'forward');
    else
        box.setSelectionRange(to, to);
    scrollToCaret(box, to);
};
for (const box of caretBoxes)
    box.addEventListener('keydown', (event) => moveCaret(box, event));

// The SHA-256 digest of the core as it was built, written in by the build.
const coreDigest = '@VINDREL_CORE_DIGEST@';

const hex = (buffer) =>
    Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');

// A page served with the policy "sandbox allow-scripts" (as some learning platforms serve what
// teachers upload) has an opaque origin: it may fetch nothing of its own server, but it may load
// scripts, so the core comes as it comes to a page opened from the file system.
const sandboxed = location.protocol !== 'file:' && self.origin === 'null';

// The core, after the first frame. It imports two functions: one that hears of its memory
// growing (the views on it are made afresh at every use), and one that ends the program, which
// it asks for only when something has gone wrong beyond an error it reports.
async function loadCore() {
    const imports = {
        env: {emscripten_notify_memory_growth() {}},
        wasi_snapshot_preview1: {
            proc_exit(code) {
                throw new Error(`the core stopped (${code})`);
            },
        },
    };
    const bytes =
        location.protocol === 'file:' || sandboxed ? await coreFromScript() : await coreFromServer();
    const {instance} = await WebAssembly.instantiate(bytes, imports);
    instance.exports._initialize();
    core = instance.exports;
    for (const input of ruledInputs) {
        input.removeAttribute('maxlength');
        apply(input, before.get(input));
    }
    notBusy();
}

// The core's bytes from the server, whatever type it gives them (a school's server may not
// know the .wasm type), and run only whole: with the digest the build gave them where the
// browser can take digests (on https and on this computer), and always checked by the browser
// as a module before it runs.
async function coreFromServer() {
    const response = await fetch(new URL('vindrel.wasm', scriptUrl));
    if (!response.ok)
        throw new Error(`vindrel.wasm: ${response.status}`);
    const bytes = await response.arrayBuffer();
    if (self.crypto?.subtle && hex(await crypto.subtle.digest('SHA-256', bytes)) !== coreDigest)
        throw new Error('vindrel.wasm is not the core of this release');
    return bytes;
}

// A page opened from the file system may fetch no file: the core comes in a classic script of
// its own, in base64.
function coreFromScript() {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = new URL('vindrel-core.js', scriptUrl);
        // A script that came short or empty carries no core: that is a failure to load it.
        script.onload = () => {
            try {
                const text = atob(self.vindrelCore);
                const bytes = new Uint8Array(text.length);
                for (let i = 0; i < text.length; ++i)
                    bytes[i] = text.charCodeAt(i);
                resolve(bytes);
            } catch (error) {
                reject(error);
            }
        };
        script.onerror = () => reject(new Error('vindrel-core.js'));
        document.head.append(script);
    });
}

// Where the core cannot be loaded, the page says so rather than leaving dead buttons: in a
// sandbox, that the server's settings stop it, which opening it again cannot mend.
const ready = loadCore().catch(() => {
    notBusy();
    showError(sandboxed
        ? 'Програмата на страницата не може да се зареди: сървърът я изпраща в затворена среда ' +
          '(sandbox), в която тя не може да зареди файловете си. Съобщете на администратора на сайта.'
        : 'Програмата на страницата не можа да се зареди. Отворете страницата отново.');
    return new Promise(() => {}); // a click waits for good
});

// Served from a web server, the page is installable (its manifest, which a page opened from
// the file system may not fetch) and works offline after the first visit (the service worker
// keeps its files).
if (location.protocol !== 'file:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = new URL('manifest.webmanifest', scriptUrl);
    document.head.append(manifest);
    // A sandboxed page has no origin of its own, and so no service worker (the browser refuses
    // even to give one): it works as long as it is open, online.
    if ('serviceWorker' in navigator && !sandboxed)
        navigator.serviceWorker.register(new URL('sw.js', scriptUrl)).then(keepCurrent, () => {});
}

// Asks at every opening whether a new release is deployed, whatever the browser's own checks
// wait for; a new one is fetched and kept now, and the next opening shows it.
function keepCurrent(registration) {
    registration.update().catch(() => {
        // offline, or the site withdrawn: the release kept stays
    });
}
})();
