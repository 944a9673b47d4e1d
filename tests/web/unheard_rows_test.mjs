// Which rows of the screen a listener has not heard yet, for screens that
// change in place, scroll, clear and write row 25.
//   node unheard_rows_test.mjs PAGE_SOURCE_FOLDER
import assert from "node:assert/strict";
import path from "node:path";
import { it } from "node:test";
import { pathToFileURL } from "node:url";

const { unheardRows } = await import(pathToFileURL(path.resolve(process.argv[2], "unheard_rows.js")));

// A screen of 25 rows with `texts` from the top, the rest blank.
const screen = (...texts) => [...texts, ...new Array(25 - texts.length).fill("")];
// The same with `texts` in rows 1 to 24 from the bottom up and row 25 as `last`.
const bottom = (texts, last = "") => [...new Array(24 - texts.length).fill(""), ...texts, last];

const cases = [
  { name: "nothing new", heard: screen("Menu", "", "Hit"), shown: screen("Menu", "", "Hit"), unheard: [] },
  { name: "rows written below", heard: screen("Input", "?"), shown: screen("Input", "? x", "Redo from start", "?"),
    unheard: [1, 2, 3] },
  { name: "a cleared screen's blank rows are not said", heard: screen("Old", "Old 2"), shown: screen("", "New"),
    unheard: [1] },
  { name: "a scroll of one row says only the row that came in",
    heard: bottom(["a", "b", "c", "?"]), shown: bottom(["a", "b", "c", "? x", "Redo from start"]), unheard: [22, 23] },
  { name: "a scroll of three rows", heard: bottom(["a", "b", "c", "d"]), shown: bottom(["d", "e", "f", "g"]),
    unheard: [21, 22, 23] },
  { name: "row 25 does not scroll", heard: bottom(["a", "b"], "keys"), shown: bottom(["b", "c"], "keys"),
    unheard: [23] },
  { name: "row 25 changed", heard: bottom(["a"], "keys"), shown: bottom(["a"], "other"), unheard: [24] },
  { name: "the same text in another place is new", heard: screen("x", "y"), shown: screen("", "", "", "x", "q"),
    unheard: [3, 4] },
];

it("says only the rows a listener has not heard", () => {
  for (const { name, heard, shown, unheard } of cases) assert.deepEqual(unheardRows(heard, shown), unheard, name);
});
