// The page's one script: loads the core (vindrel.wasm) behind the window that the markup
// already shows, keeps the core's controls in step with the page's elements, routes the two
// buttons' clicks to the core's click runner, holds the inputs to the one-character rule and
// shows the report of an error. Nothing is sent or stored anywhere.

// The control arrays in the core's order, and the element of each control.
const arrays = ['Text1', 'Text2', 'Command1', 'Label1', 'Label2'];
const elementOf = (array, index) => document.getElementById(`${arrays[array]}_${index}`);
const TEXT1 = 0;
const TEXT2 = 1;
const inputs = [elementOf(TEXT2, 0), elementOf(TEXT2, 1)];
const resultBox = elementOf(TEXT1, 0);
const buttons = [elementOf(2, 0), elementOf(2, 1)];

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

// A textarea holds one LF for each CR LF of the core's text.
const isMultiLine = (element) => element instanceof HTMLTextAreaElement;
const toElement = (element, text) => (isMultiLine(element) ? text.replace(/\r\n/g, '\n') : text);
const fromElement = (element, text) => (isMultiLine(element) ? text.replace(/\r?\n/g, '\r\n') : text);

function textOf(element) {
    return 'value' in element && !(element instanceof HTMLButtonElement)
        ? element.value
        : element.textContent;
}

function pageToCore(array, index) {
    const element = elementOf(array, index);
    toCore(fromElement(element, textOf(element)));
    core.vindrel_set_text(array, index);
}

function coreToPage(array, index) {
    const element = elementOf(array, index);
    if (core.vindrel_text(array, index) !== 0)
        return;
    const text = toElement(element, fromCore());
    if (textOf(element) === text)
        return;
    if ('value' in element && !(element instanceof HTMLButtonElement))
        element.value = text;
    else
        element.textContent = text;
}

// Every control, as the description lists them: the core's copy follows the page's before a
// click and the page follows the core's after it.
const controls = [...document.querySelectorAll('.form > [id]')].map((element) => {
    const [name, index] = element.id.split('_');
    return [arrays.indexOf(name), Number(index)];
});

function click(index) {
    // A click before the core is there waits for it.
    if (!core) {
        ready.then(() => click(index));
        return;
    }
    for (const [array, i] of controls)
        pageToCore(array, i);
    const error = core.vindrel_click(index);
    const report = error ? fromCore() : '';
    for (const [array, i] of controls)
        coreToPage(array, i);
    for (const input of inputs)
        remember(input);
    if (error)
        showError(report);
}

const dialog = document.getElementById('error');

function showError(report) {
    document.getElementById('error-text').textContent = report;
    const focus = document.activeElement;
    dialog.addEventListener('close', () => focus && focus.focus(), {once: true});
    dialog.showModal();
    document.getElementById('error-ok').focus();
}

// The one-character rule, for every way text gets into an input: each change is checked when
// it has been made (input), against the box as it was before it (beforeinput); one that the
// rule refuses is taken back, one that it cuts down is cut. A paste or a drop is made here, from
// its whole text without what cannot be seen, as in the desktop windows.
const before = new Map();

function remember(input) {
    const value = input.value;
    before.set(input, {
        value,
        start: input.selectionStart ?? value.length,
        end: input.selectionEnd ?? value.length,
        wasEmpty: value.length === 0,
        wasWhollySelected:
            value.length > 0 && input.selectionStart === 0 && input.selectionEnd === value.length,
    });
}

function ruled(state, edited) {
    toCore(edited);
    return core.vindrel_one_character_edit(state.wasEmpty ? 1 : 0, state.wasWhollySelected ? 1 : 0)
        ? fromCore()
        : null;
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

for (const input of inputs) {
    remember(input);
    input.addEventListener('beforeinput', (event) => {
        if (event.isComposing)
            return;
        remember(input);
        const state = before.get(input);
        const brought = event.dataTransfer ? event.dataTransfer.getData('text/plain') : null;
        if (!core || brought === null ||
            (event.inputType !== 'insertFromPaste' && event.inputType !== 'insertFromDrop'))
            return;
        event.preventDefault();
        toCore(brought);
        core.vindrel_without_invisibles();
        const text = fromCore();
        const kept =
            ruled(state, state.value.slice(0, state.start) + text + state.value.slice(state.end));
        if (kept !== null && kept !== state.value) {
            input.value = kept;
            input.setSelectionRange(kept.length, kept.length);
            remember(input);
        }
    });
    input.addEventListener('input', (event) => {
        if (event.isComposing || !core)
            return;
        apply(input, before.get(input));
        remember(input);
    });
    input.addEventListener('compositionstart', () => remember(input));
    input.addEventListener('compositionend', () => {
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

buttons.forEach((button, index) => button.addEventListener('click', () => click(index)));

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
    const response = fetch(new URL('vindrel.wasm', import.meta.url));
    const {instance} = WebAssembly.instantiateStreaming
        ? await WebAssembly.instantiateStreaming(response, imports)
        : await WebAssembly.instantiate(await (await response).arrayBuffer(), imports);
    instance.exports._initialize();
    core = instance.exports;
    for (const input of inputs)
        apply(input, before.get(input));
}

const ready = loadCore();

// Offline after the first visit, and installable: the service worker keeps the page's files.
if ('serviceWorker' in navigator)
    navigator.serviceWorker.register(new URL('sw.js', import.meta.url)).catch(() => {});
