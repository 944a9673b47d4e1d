// Rows of dots (the divisor loop's steps) as a listener hears them: a run of
// them is one short line that counts them, never dot by dot, which a screen
// reader would read out or skip as punctuation. A report written right
// after the dots, on the row they end on, is said after their count.

// Whether `text`, a row without its trailing blanks, is only dots.
export function isDotRow(text) {
  return /^\.+$/.test(text);
}

// A text that some dots begin is counted as dots then text only from this
// many dots, so that a text such as "...and" is read as it is.
const fewestBeforeText = 4;

// The dots that `text` begins with, and the text after them; no dots for a
// text after fewer than fewestBeforeText of them.
function splitDots(text) {
  const [, dots, rest] = /^(\.*)(.*)$/.exec(text);
  if (rest !== "" && dots.length < fewestBeforeText) return { dots: 0, rest: text };
  return { dots: dots.length, rest };
}

// The lines said for the rows `indices` (ascending) of `rows`: each row's
// text, except that rows of dots next to each other are one line, "5 dots"
// for a single row, "21 rows of dots" for more; the last of them may go on
// with other text, which is said on a line of its own after the count.
export function linesToSay(rows, indices) {
  const parts = indices.map((index) => splitDots(rows[index]));
  const lines = [];
  for (let at = 0; at < indices.length; ++at) {
    if (parts[at].dots === 0) {
      lines.push(rows[indices[at]]);
      continue;
    }
    // The rows of only dots from here, and the next row if dots begin it.
    let last = at;
    while (parts[last].rest === "" && last + 1 < indices.length &&
           indices[last + 1] === indices[last] + 1 && parts[last + 1].dots > 0) {
      ++last;
    }
    const count = last - at + 1;
    lines.push(count > 1 ? `${count} rows of dots` : parts[at].dots === 1 ? "1 dot" : `${parts[at].dots} dots`);
    if (parts[last].rest !== "") lines.push(parts[last].rest);
    at = last;
  }
  return lines;
}
