// What the page must show, as the form describes it, for the tests of every browser: its
// texts, the places of its controls and their colours, and the core's own tables and classes
// of characters (VINDREL_CHARACTER_TABLE), as the desktop windows' tests take them.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';

export const fromUnits = (units) => String.fromCharCode(...units);
// Whether UTF-16 code units hold no half of a surrogate pair on its own (what
// String.prototype.isWellFormed tells, which Debian 12's Node 18 does not have).
export function wellFormed(units) {
    const low = (unit) => unit >= 0xdc00 && unit <= 0xdfff;
    for (let i = 0; i < units.length; ++i) {
        const high = units[i] >= 0xd800 && units[i] <= 0xdbff;
        if (high && i + 1 < units.length && low(units[i + 1]))
            ++i;
        else if (high || low(units[i]))
            return false;
    }
    return true;
}
const shared = JSON.parse(readFileSync(process.env.VINDREL_CHARACTER_TABLE, 'utf8'));
export const characterClasses = shared.characterClasses;
const tables = new Map(shared.tables.map(({a, b, text, announcement}) =>
    [`${a}|${b}`, {text: fromUnits(text), announcement: fromUnits(announcement)}]));
export const typeable = (text) => !text.includes('\0');

// The form as its description gives it (written by the build, with the tables above).
const form = shared.form;
const controls = Object.entries(form.controls);
const rgb = ([red, green, blue]) => `rgb(${red}, ${green}, ${blue})`;
export const title = fromUnits(form.title);
export const header = fromUnits(form.header);
export const prompt = fromUnits(form.prompt);

// The controls' places in pixels at 96 dots per inch, from the form's table in twips.
export const places = Object.fromEntries(controls.map(([name, control]) => [name, control.place]));

// The form's own size and background, and the backgrounds it gives its labels and buttons.
export const formBox = [...form.size, rgb(form.background)];
export const backgrounds = Object.fromEntries(controls
    .filter(([, control]) => control.background)
    .map(([name, control]) => [name, rgb(control.background)]));

// The texts the page opens with (the result box's statement whole, its lines in CR LF).
export const texts = Object.fromEntries(controls.map(([name, control]) => [name, fromUnits(control.text)]));

// The name a screen reader is told of each control that takes the focus, and of the title: a
// button's and the title's own text, an input's label, the result box's name of its own.
export const names = {
    title: texts.title,
    A: texts.labelA,
    B: texts.labelB,
    products: texts.products,
    clear: texts.clear,
    result: fromUnits(form.controls.result.accessibleName),
};

// What the products command must show for A and B, each empty or a digit, and what a screen
// reader must be told of that click.
function clickOn(a, b) {
    const click = tables.get(`${a}|${b}`);
    assert.ok(click !== undefined, `a table for ${JSON.stringify(a)} and ${JSON.stringify(b)}`);
    return click;
}
export const tableFor = (a, b) => clickOn(a, b).text;
export const announcementFor = (a, b) => clickOn(a, b).announcement;

// Run in the page: the form as it is laid out. Every control and its text inside the form, no
// control over another (but each input over its label's edge), every text inside its own box;
// the width of the title's text as shown, in CSS pixels, and whether the page scrolls across.
export function measureLayout() {
    const problems = [];
    const form = document.querySelector('main');
    const inside = (inner, outer) => inner.left >= outer.left - 0.5 &&
        inner.right <= outer.right + 0.5 && inner.top >= outer.top - 0.5 &&
        inner.bottom <= outer.bottom + 0.5;
    const name = (element) => element.id;
    const shown = [...form.children].filter((element) =>
        element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden');
    for (const element of shown) {
        const box = element.getBoundingClientRect();
        if (!inside(box, form.getBoundingClientRect()))
            problems.push(`${name(element)} is cut off by the form's edge`);
        if (element.matches('h1, label, .label, button')) {
            const text = document.createRange();
            text.selectNodeContents(element);
            if (!inside(text.getBoundingClientRect(), box))
                problems.push(`the text of ${name(element)} spills out of its box`);
        }
        for (const other of shown) {
            if (other === element || element.compareDocumentPosition(other) &
                Node.DOCUMENT_POSITION_PRECEDING)
                continue;
            const b = other.getBoundingClientRect();
            const across = Math.min(box.right, b.right) - Math.max(box.left, b.left);
            const down = Math.min(box.bottom, b.bottom) - Math.max(box.top, b.top);
            const label = element.htmlFor === other.id || other.htmlFor === element.id;
            if (across > 0.5 && down > 0.5 && !(label && across <= 2.5))
                problems.push(`${name(element)} and ${name(other)} overlap`);
        }
    }
    const root = document.documentElement;
    const title = document.createRange();
    title.selectNodeContents(document.querySelector('h1'));
    return {
        problems,
        textWidth: title.getBoundingClientRect().width,
        scrollsAcross: root.scrollWidth > root.clientWidth,
        pageWidth: root.scrollWidth,
    };
}
