// The lines said for rows of dots: a run of them counted in one line, a
// report on their last row after the count, any other row as it reads.
//   node dot_rows_test.mjs PAGE_SOURCE_FOLDER
import assert from "node:assert/strict";
import path from "node:path";
import { it } from "node:test";
import { pathToFileURL } from "node:url";

const { linesToSay } = await import(pathToFileURL(path.resolve(process.argv[2], "dot_rows.js")));

const dots = (count) => ".".repeat(count);
const cases = [
  { name: "a row of a few dots", rows: ["", dots(5), "", "Hit a key."], said: [1, 2, 3],
    lines: ["5 dots", "", "Hit a key."] },
  { name: "a single dot", rows: [dots(1)], said: [0], lines: ["1 dot"] },
  { name: "full rows and the part of one after them", rows: [dots(80), dots(80), dots(80), dots(17), "", "ABORTED"],
    said: [0, 1, 2, 3, 5], lines: ["4 rows of dots", "ABORTED"] },
  { name: "rows of dots not next to each other are two runs", rows: [dots(80), "x", dots(80), dots(3)],
    said: [0, 1, 2, 3], lines: ["80 dots", "x", "2 rows of dots"] },
  { name: "rows of dots with an unsaid row between are two runs", rows: [dots(80), dots(80), dots(80)], said: [0, 2],
    lines: ["80 dots", "80 dots"] },
  { name: "a report after a few dots, on their row", rows: [`${dots(9)}Error  6  has occurred.`], said: [0],
    lines: ["9 dots", "Error  6  has occurred."] },
  { name: "a report on the last row of a run", rows: [dots(80), dots(80), `${dots(40)}Error  6  has occurred.`, "Any key"],
    said: [0, 1, 2, 3], lines: ["3 rows of dots", "Error  6  has occurred.", "Any key"] },
  { name: "a dot in a text", rows: ["Hit a key."], said: [0], lines: ["Hit a key."] },
  { name: "a text that a few dots begin", rows: [dots(80), "...and so on"], said: [0, 1],
    lines: ["80 dots", "...and so on"] },
];

it("counts the rows of only dots and says every other row as it reads", () => {
  for (const { name, rows, said, lines } of cases) assert.deepEqual(linesToSay(rows, said), lines, name);
});
