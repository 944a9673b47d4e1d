#include "console/number_text.h"

#include <cstdio>
#include <cstdlib>

// Interim forms, to be replaced by the exact ones.
std::string NumberText(Real value) {
  if (value == 0) return " 0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.16g", value);
  std::string text = buffer;
  if (text[0] == '-') return text;
  return " " + text;
}

Real ReadNumber(std::string_view text, std::size_t& position) {
  std::string rest(text.substr(position));
  char* end = nullptr;
  const Real value = std::strtod(rest.c_str(), &end);
  position += static_cast<std::size_t>(end - rest.c_str());
  return value;
}

Real TextToReal(std::string_view text) {
  std::size_t position = 0;
  return ReadNumber(text, position);
}
