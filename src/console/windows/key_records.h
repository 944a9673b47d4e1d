// The keys of the Windows console's key records, as the PC reports them.
#ifndef QUANTORAMICS_CONSOLE_WINDOWS_KEY_RECORDS_H_
#define QUANTORAMICS_CONSOLE_WINDOWS_KEY_RECORDS_H_

#include <windows.h>

#include <optional>

#include "console/key_text.h"
#include "console/windows/code_page_glyphs.h"

namespace quantoramics {

// The key that one press in `record` gives (its repeat count aside), read
// from its virtual key code, its character and its Ctrl, Alt and Shift
// state through the PC key table: the editing keys, F1 to F12, Esc (with or
// without its character), Shift+Tab, Ctrl+Space, Alt with a character key,
// Ctrl with a letter, and the characters that code page 437 has. Nothing
// for a release, a modifier key alone or a character without a glyph.
// Right Alt with Ctrl (AltGr) types its character as it is.
std::optional<Key> KeyFromRecord(const KEY_EVENT_RECORD& record, const CodePageGlyphs& glyphs);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_KEY_RECORDS_H_
