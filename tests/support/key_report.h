// The report of a key as a text, for tests that compare reports.
#ifndef QUANTORAMICS_TESTS_SUPPORT_KEY_REPORT_H_
#define QUANTORAMICS_TESTS_SUPPORT_KEY_REPORT_H_

#include <string>

#include "console/key_text.h"

namespace quantoramics {

// The characters of `key`'s report: none, one, or code 0 and the scan code.
inline std::string KeyReport(const KeyText& key) {
  std::string text;
  if (key.size() >= 1) text += static_cast<char>(key.first());
  if (key.size() == 2) text += static_cast<char>(key.second());
  return text;
}

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_KEY_REPORT_H_
