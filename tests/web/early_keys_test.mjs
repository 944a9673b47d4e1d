// The bytes typed for the keys kept before the terminal existed: those the
// terminal types for them, and nothing for the browser's own keys.
//   node early_keys_test.mjs PAGE_SOURCE_FOLDER
import assert from "node:assert/strict";
import path from "node:path";
import { it } from "node:test";
import { pathToFileURL } from "node:url";

const { bytesOfKey } = await import(pathToFileURL(path.resolve(process.argv[2], "early_keys.js")));

const plain = { ctrlKey: false, altKey: false, metaKey: false };
const cases = [
  { name: "a letter", key: { ...plain, key: "c" }, bytes: "c" },
  { name: "a capital", key: { ...plain, key: "D" }, bytes: "D" },
  { name: "a comma", key: { ...plain, key: "," }, bytes: "," },
  { name: "Enter", key: { ...plain, key: "Enter" }, bytes: "\r" },
  { name: "Backspace", key: { ...plain, key: "Backspace" }, bytes: "\x7f" },
  { name: "Esc", key: { ...plain, key: "Escape" }, bytes: "\x1b" },
  { name: "an arrow", key: { ...plain, key: "ArrowUp" }, bytes: "\x1b[A" },
  { name: "an arrow in the application cursor mode", key: { ...plain, key: "ArrowLeft" }, applicationCursor: true,
    bytes: "\x1bOD" },
  { name: "AltGr's character, reported with Ctrl and Alt", key: { ...plain, ctrlKey: true, altKey: true, key: "@" },
    bytes: "@" },
  { name: "Alt's character", key: { ...plain, altKey: true, key: "ł" }, bytes: "ł" },
  { name: "Ctrl+R, the browser's reload", key: { ...plain, ctrlKey: true, key: "r" }, bytes: "" },
  { name: "a system key's shortcut", key: { ...plain, metaKey: true, key: "q" }, bytes: "" },
  { name: "Tab, which moves the keyboard", key: { ...plain, key: "Tab" }, bytes: "" },
  { name: "a key of no character", key: { ...plain, key: "Shift" }, bytes: "" },
  { name: "a dead key", key: { ...plain, key: "Dead" }, bytes: "" },
];

it("types what the terminal types for the keys the program reads, and nothing for the browser's", () => {
  for (const { name, key, applicationCursor = false, bytes } of cases) {
    assert.equal(bytesOfKey(key, applicationCursor), bytes, name);
  }
});
