// Which failure an operation raises: the one way tests and fuzzers ask.
#ifndef QUANTORAMICS_TESTS_SUPPORT_RAISED_CODE_H_
#define QUANTORAMICS_TESTS_SUPPORT_RAISED_CODE_H_

#include <optional>

#include "arithmetic/error_code.h"

namespace quantoramics {

// Runs `operation` and gives the code of the failure it raises, or nothing
// when it returns normally.
template <typename Operation>
std::optional<ErrorCode> RaisedCode(Operation&& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.code();
  }
  return std::nullopt;
}

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_RAISED_CODE_H_
