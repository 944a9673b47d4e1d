// Which rows of the screen a listener has not heard yet: those whose text
// differs from what was said when the rows were last read out. Output that
// passes the bottom of row 24 scrolls rows 1 to 24 up, so the rows heard
// are first lined up with the rows shown as they have scrolled: a scroll
// makes only the rows that came in at the bottom new. Row 25 never scrolls.

// The rows that scroll, counted from 0.
const scrollingRows = 24;

// How many rows of `shown` (at 0 up to scrollingRows - `shift`) hold the
// text that `heard` held `shift` rows lower: the rows that a scroll of
// `shift` rows would have kept. Blank rows match anything and count for
// nothing.
function keptByScroll(heard, shown, shift) {
  let kept = 0;
  for (let row = 0; row + shift < scrollingRows; ++row) {
    if (shown[row] !== "" && shown[row] === heard[row + shift]) ++kept;
  }
  return kept;
}

// The scroll of rows 1 to 24 that keeps the most rows heard in view; no
// scroll when none keeps more than the rows as they are.
function likeliestScroll(heard, shown) {
  let best = 0;
  let bestKept = keptByScroll(heard, shown, 0);
  for (let shift = 1; shift < scrollingRows; ++shift) {
    const kept = keptByScroll(heard, shown, shift);
    if (kept > bestKept) {
      best = shift;
      bestKept = kept;
    }
  }
  return best;
}

// The indices of the rows of `shown` that are not blank and were not heard
// in `heard` (both the screen's 25 rows as text without trailing blanks),
// top to bottom.
export function unheardRows(heard, shown) {
  const shift = likeliestScroll(heard, shown);
  const unheard = [];
  shown.forEach((text, row) => {
    let before = heard[row];  // row 25
    if (row < scrollingRows) before = row + shift < scrollingRows ? heard[row + shift] : null;
    if (text !== "" && text !== before) unheard.push(row);
  });
  return unheard;
}
