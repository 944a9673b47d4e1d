// The keys typed before the terminal existed (index.html keeps them from
// the page's first byte), as the terminal types the same keys: their
// characters, and the bytes of the keys without one that the program
// reads. Tab and the keys with Ctrl or a system key are the browser's until
// the terminal exists (Tab moves the keyboard to the page's controls, Ctrl+R
// reloads), so they are not typed again for the program.

const namedKeys = { Enter: "\r", Backspace: "\x7f", Escape: "\x1b" };
const arrowFinals = { ArrowUp: "A", ArrowDown: "B", ArrowRight: "C", ArrowLeft: "D" };

// What the terminal types for `key` (as index.html keeps it: the key's name
// and its modifiers) in its cursor mode `applicationCursor`; "" for a key
// that is not typed for the program.
export function bytesOfKey(key, applicationCursor) {
  const { key: name, ctrlKey, altKey, metaKey } = key;
  // Ctrl with Alt is AltGr on some systems, which types a character.
  if (metaKey || (ctrlKey && !altKey)) return "";
  // With Alt, a character key types its character, as the terminal does
  // where Alt is the third level of the keyboard.
  if (name.length === 1) return name;
  if (ctrlKey) return "";
  if (name in arrowFinals) return (applicationCursor ? "\x1bO" : "\x1b[") + arrowFinals[name];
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
