// The real terminal below the console: draws its screen in frames and fills
// its keyboard queue with PC keys.
//
// This folder is the console's host on a Unix terminal: raw mode, terminfo
// traits, signals and the size notice, over the ANSI host's frames and key
// decoding. Only the program's entry point creates it; no dialogue sees it.
#ifndef QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_HOST_H_
#define QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_HOST_H_

#include <string>
#include <vector>

#include "console/ansi/ansi_host.h"
#include "console/size_notice.h"
#include "console/terminal/terminal_session.h"
#include "console/terminal/terminal_traits.h"

namespace quantoramics {

// Standard input and output must be a terminal. While the program computes,
// keys are read at most about once a millisecond; every key wait sleeps in
// the kernel until input comes, or a signal that the terminal was resized
// or taken back. A window smaller than 80x25 shows a notice of its size
// instead of the screen until it grows again. On a slow link the frames of
// a computation or an animation wait until the link has carried enough of
// the earlier ones: until the terminal's answers to the status requests
// sent after them acknowledge all but what the link drains in about a
// frame interval beyond its round trip, or, where the kernel counts what
// the terminal has not sent yet, until that is none. No answer is left on
// its way when the terminal is given back (TerminalSession).
class TerminalHost : public AnsiHost {
 public:
  // Takes the terminal that `traits` describe; it must be able to show a
  // full screen.
  explicit TerminalHost(const TerminalTraits& traits);

  // Restores the terminal and leaves rows 1 up to the cursor's row of
  // `screen` on it as plain text, so that the shell's prompt follows them.
  void Finish(const Screen& screen, int status) override;

 private:
  std::string_view Read(std::optional<std::chrono::milliseconds> timeout) override;
  bool Write(std::string_view bytes) override;
  Clock::time_point Now() override;
  std::optional<std::size_t> QueuedOutput() override;
  bool CanShowScreen() override;
  void AnswersOnTheirWay(int answers, std::optional<Clock::time_point> due_by) override;

  // Takes the news that the terminal was taken back after a stop: the
  // status requests on their way are forgotten, the window's size is read
  // again, and the next frame redraws everything.
  void TakeResumed();

  // Reads the window's size (the screen's own when the terminal does not
  // tell), and redraws everything when it changed.
  void ReadWindowSize();
  // Clears the window and shows the notice's `lines` in place of the
  // screen; true when they went out.
  bool ShowSizeNotice(const std::vector<std::string>& lines);

  TerminalTraits traits_;
  TerminalSession session_;
  char buffer_[256];
  WindowFit window_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_HOST_H_
