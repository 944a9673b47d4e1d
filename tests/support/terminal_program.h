// The built program on a pseudo-terminal of its own, for tests that need the
// real terminal host: keys written as a terminal sends them, and everything
// the program writes read back.
#ifndef QUANTORAMICS_TESTS_SUPPORT_TERMINAL_PROGRAM_H_
#define QUANTORAMICS_TESTS_SUPPORT_TERMINAL_PROGRAM_H_

#include <sys/types.h>

#include <string>
#include <string_view>

namespace quantoramics {

// Starts `program` on a new 80x25 pseudo-terminal that is not its
// controlling terminal, so that closing the other end sends it no signal.
// The destructor kills a program still running.
class TerminalProgram {
 public:
  explicit TerminalProgram(const char* program);
  ~TerminalProgram();
  TerminalProgram(const TerminalProgram&) = delete;
  TerminalProgram& operator=(const TerminalProgram&) = delete;

  // False when the terminal or the process could not be made.
  bool started() const { return pid_ > 0; }

  // Writes `bytes` to the program in one write, as a terminal sends a key.
  bool Type(std::string_view bytes);

  // How much the program has written so far; a mark for ReadUntil.
  std::size_t written() const { return output_.size(); }

  // Reads what the program writes until `text` appears after the first
  // `from` bytes, or `timeout_ms` pass; true when it appeared.
  bool ReadUntil(std::string_view text, std::size_t from = 0, int timeout_ms = 5000);

  // Closes the terminal's other end, as a closed window does.
  void CloseTerminal();

  // Waits up to `timeout_ms` for the program to end: its wait status, or -1
  // (the program is then killed).
  int WaitForEnd(int timeout_ms = 5000);

 private:
  int controller_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_TERMINAL_PROGRAM_H_
