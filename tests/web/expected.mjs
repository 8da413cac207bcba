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
const tables = new Map(shared.tables.map(({a, b, text}) => [`${a}|${b}`, fromUnits(text)]));
export const typeable = (text) => !text.includes('\0');

export const title = 'vindrel.example Математика - таблица за умножение';
export const header = 'Резултатът от произведенията е: ';
export const prompt = 'Въведете множители!';

// The controls' places in pixels at 96 dots per inch, from the form's table in twips.
export const places = {
    title: [56, 0, 353, 25],
    labelA: [8, 48, 33, 25],
    A: [40, 48, 33, 27],
    labelB: [96, 48, 33, 25],
    B: [128, 48, 33, 27],
    products: [184, 48, 169, 33],
    clear: [376, 48, 73, 33],
    result: [8, 112, 449, 185],
};

// The form's own size and background, and the backgrounds it gives its labels and buttons.
export const formBox = [467, 316, 'rgb(192, 192, 255)'];
export const backgrounds = {
    title: 'rgb(255, 192, 128)',
    labelA: 'rgb(255, 192, 128)',
    labelB: 'rgb(255, 192, 128)',
    products: 'rgb(128, 255, 128)',
    clear: 'rgb(255, 128, 128)',
};

// The texts the page opens with; the result box's statement by its length, its start and end.
export const texts = {
    title: 'Математика - таблица за умножение',
    labelA: 'A=',
    A: '4',
    labelB: 'B=',
    B: '3',
    products: 'Произведение A*B',
    clear: 'Чисти',
    result: 607,
};
export const statementStart = 'Едноцифрени числа - таблица за умножение\r\n\r\n';
export const statementEnd = 'изведените резултати.\r\n';

// What the products command must show for A and B, each empty or a digit.
export function tableFor(a, b) {
    const table = tables.get(`${a}|${b}`);
    assert.ok(table !== undefined, `a table for ${JSON.stringify(a)} and ${JSON.stringify(b)}`);
    return table;
}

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
        if (element.matches('h1, label, button')) {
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
