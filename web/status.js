// The line below the screen, where the page says how loading goes, that the
// program has ended, and what went wrong.

const status = document.getElementById("status");

// Shows `text` in the line below the screen, marked as a fault when `fault`.
export function showStatus(text, { fault = false } = {}) {
  status.textContent = text;
  status.classList.toggle("fault", fault);
}

// Where the program cannot start, the line about its keys has nothing to
// say.
export function cannotStart() {
  document.getElementById("keys-help").hidden = true;
}
