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
