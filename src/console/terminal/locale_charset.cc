#include "console/terminal/locale_charset.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>

namespace quantoramics {

namespace {

// The codeset's ASCII letters and digits, the letters in lower case, as the
// C library compares codeset names: "UTF-8" and "utf8" both give "utf8".
// Whatever locale is set, other bytes are left out.
std::string NormalisedCodeset(std::string_view codeset) {
  std::string normalised;
  for (const char c : codeset) {
    if (c >= 'A' && c <= 'Z') {
      normalised += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      normalised += c;
    }
  }
  return normalised;
}

}  // namespace

bool LocaleNameIsUtf8(std::string_view name) {
  const std::string_view without_modifier = name.substr(0, name.find('@'));
  const std::size_t dot = without_modifier.find('.');
  const std::string_view codeset =
      dot == std::string_view::npos ? without_modifier : without_modifier.substr(dot + 1);
  return NormalisedCodeset(codeset) == "utf8";
}

std::string CharacterLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

bool LocaleIsUtf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return LocaleNameIsUtf8(CharacterLocaleName());
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && NormalisedCodeset(codeset) == "utf8";
}

}  // namespace quantoramics
