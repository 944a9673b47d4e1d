// The numbers that name a failure, and the one exception that carries them.
#ifndef QUANTORAMICS_ARITHMETIC_ERROR_CODE_H_
#define QUANTORAMICS_ARITHMETIC_ERROR_CODE_H_

#include <exception>
#include <string_view>

namespace quantoramics {

// Every code of the program's table of failures, with its message text.
// Two are never raised, because nothing here can reach them: 7 (the working
// stores are fixed and small) and 14 (the texts are short).
enum class ErrorCode : int {
  kIllegalFunctionCall = 5,   // an argument outside what an operation accepts
  kOverflow = 6,              // a result beyond the largest Real, or an invalid operation
  kOutOfMemory = 7,           // no room for a working store
  kSubscriptOutOfRange = 9,   // a store index or size out of range
  kDivisionByZero = 11,       // a non-zero value divided by zero
  kTypeMismatch = 13,         // a type character that the value does not fit
  kOutOfStringSpace = 14,     // no room left for texts
};

// The message text of a code, such as "Overflow" for 6.
std::string_view MessageText(ErrorCode code);

// A failure raised anywhere after start-up; only the error trap catches it.
class Failure : public std::exception {
 public:
  explicit Failure(ErrorCode code) : code_(code) {}
  ErrorCode code() const { return code_; }
  const char* what() const noexcept override;

 private:
  ErrorCode code_;
};

// Abandons the current operation with `code`.
[[noreturn]] void Raise(ErrorCode code);

// Thrown to end the program through the normal shutdown path (Ctrl+C at a
// line, or the exit screen); `status` is the exit status. Not a failure.
struct ProgramEnd {
  int status = 0;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_ARITHMETIC_ERROR_CODE_H_
