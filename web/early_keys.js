// The keys typed before the terminal existed (index.html keeps them from
// the page's first byte), as the terminal types the same keys: their
// characters, and the bytes of the keys without one that the program reads.

const namedKeys = { Enter: "\r", Tab: "\t", Backspace: "\x7f", Escape: "\x1b" };
const arrowFinals = { ArrowUp: "A", ArrowDown: "B", ArrowRight: "C", ArrowLeft: "D" };

// What the terminal types for `key` (as index.html keeps it: the key's name
// and its modifiers) in its cursor mode `applicationCursor`; "" for a key it
// types nothing for, or that is the browser's own.
export function bytesOfKey(key, applicationCursor) {
  const { key: name, ctrlKey, altKey, metaKey, shiftKey } = key;
  if (metaKey) return "";
  // Ctrl with Alt is AltGr on some systems: its character.
  if (ctrlKey && altKey) return name.length === 1 ? name : "";
  if (ctrlKey) {
    // Ctrl+letter is its control character; Ctrl+V pastes, and Ctrl with
    // Shift is the browser's or the page's (Ctrl+Shift+F).
    if (shiftKey || !/^[a-z]$/i.test(name) || name.toLowerCase() === "v") return "";
    return String.fromCharCode(name.toUpperCase().charCodeAt(0) - 64);
  }
  // With Alt, a character key types its character, as the terminal does
  // where Alt is the third level of the keyboard.
  if (name.length === 1) return name;
  if (name in arrowFinals) return (applicationCursor ? "\x1bO" : "\x1b[") + arrowFinals[name];
  if (name === "Tab" && shiftKey) return "\x1b[Z";
  return namedKeys[name] || "";
}

// Types the keys that index.html kept into `type`, in the order they were
// typed, as `terminal` types keys; none are kept after this.
export function typeEarlyKeys(terminal, type) {
  for (const key of window.quantoramicsStart.takeKeys()) {
    const bytes = bytesOfKey(key, terminal.modes.applicationCursorKeysMode);
    if (bytes !== "") type(bytes);
  }
}
