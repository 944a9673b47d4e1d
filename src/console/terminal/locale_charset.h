// Whether the user's terminal takes UTF-8, as the locale of the environment
// says.
#ifndef QUANTORAMICS_CONSOLE_TERMINAL_LOCALE_CHARSET_H_
#define QUANTORAMICS_CONSOLE_TERMINAL_LOCALE_CHARSET_H_

#include <string>
#include <string_view>

namespace quantoramics {

// Whether the locale name `name` (language[_TERRITORY][.codeset][@modifier])
// names the UTF-8 codeset, in any spelling: letters in either case, with or
// without the punctuation ("UTF-8", "utf8", "Utf_8"). A name that is only a
// codeset counts as well ("UTF-8", which some systems set LC_CTYPE to).
bool LocaleNameIsUtf8(std::string_view name);

// The name of the character locale that the environment asks for: the first
// of LC_ALL, LC_CTYPE and LANG that is set and not empty, as setlocale reads
// them; empty when none is.
std::string CharacterLocaleName();

// Sets the character locale from the environment (setlocale(LC_CTYPE, ""))
// and says whether it is UTF-8: from the loaded locale's codeset when
// setlocale could load it, otherwise from the name the environment gives,
// so that a UTF-8 locale that is not installed still means UTF-8.
bool LocaleIsUtf8();

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_TERMINAL_LOCALE_CHARSET_H_
