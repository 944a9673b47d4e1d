// Rows of only dots (the divisor loop's steps) as a listener hears them: a
// run of them is one short line that counts them, never dot by dot, which a
// screen reader would read out or skip as punctuation.

// Whether `text`, a row without its trailing blanks, is only dots.
export function isDotRow(text) {
  return /^\.+$/.test(text);
}

// The lines said for the rows `indices` (ascending) of `rows`: each row's
// text, except that rows of only dots next to each other are one line, "5
// dots" for a single row, "21 rows of dots" for more.
export function linesToSay(rows, indices) {
  const lines = [];
  for (let at = 0; at < indices.length; ++at) {
    const row = indices[at];
    if (!isDotRow(rows[row])) {
      lines.push(rows[row]);
      continue;
    }
    let last = at;
    while (last + 1 < indices.length && indices[last + 1] === indices[last] + 1 && isDotRow(rows[indices[last + 1]])) {
      ++last;
    }
    const count = last - at + 1;
    const dots = rows[row].length;
    lines.push(count > 1 ? `${count} rows of dots` : dots === 1 ? "1 dot" : `${dots} dots`);
    at = last;
  }
  return lines;
}
