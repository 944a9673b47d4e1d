/*
 * Turns failure codes into fixed message texts and throws them as Failure, whose what() gives the
 * same text.
 */
#include "arithmetic/error_code.h"

namespace quantoramics {

std::string_view MessageText(ErrorCode code) {
  switch (code) {
    case ErrorCode::kIllegalFunctionCall: return "Illegal function call";
    case ErrorCode::kOverflow: return "Overflow";
    case ErrorCode::kOutOfMemory: return "Out of memory";
    case ErrorCode::kSubscriptOutOfRange: return "Subscript out of range";
    case ErrorCode::kDivisionByZero: return "Division by zero";
    case ErrorCode::kTypeMismatch: return "Type mismatch";
    case ErrorCode::kOutOfStringSpace: return "Out of string space";
  }
  return "Unprintable error";
}

// data() ends in a null here only because MessageText returns views of whole string literals.
const char* Failure::what() const noexcept { return MessageText(code_).data(); }

void Raise(ErrorCode code) { throw Failure(code); }

}  // namespace quantoramics
