// The real terminal below the console: draws its screen in frames and fills
// its keyboard queue with PC keys.
//
// This folder is the console's one real host: raw mode, terminfo traits,
// frames of changed cells, key decoding and signals. Only the program's
// entry point creates it; no dialogue sees it.
#ifndef QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_HOST_H_
#define QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_HOST_H_

#include <optional>
#include <string>

#include "console/console_host.h"
#include "console/ansi/frame_pacing.h"
#include "console/ansi/frame_writer.h"
#include "console/ansi/key_decoder.h"
#include "console/terminal/terminal_session.h"
#include "console/terminal/terminal_traits.h"

namespace quantoramics {

// Standard input and output must be a terminal. While the program computes,
// keys are read at most about once a millisecond and frames are sent at
// most about 60 times a second (none while a held frame is on view); every
// key wait shows the screen first and
// then sleeps in the kernel until input comes. A window smaller than 80x25
// shows a notice of its size instead of the screen until it grows again.
class TerminalHost : public ConsoleHost {
 public:
  // Takes the terminal that `traits` describe; it must be able to show a
  // full screen.
  explicit TerminalHost(const TerminalTraits& traits);
  ~TerminalHost() override = default;

  void CollectKeys(const Screen& screen, KeyQueue& queue) override;
  void AwaitKey(const Screen& screen, KeyQueue& queue) override;
  void AwaitKeyUntil(const Screen& screen, KeyQueue& queue, Clock::time_point deadline) override;
  void PresentAndHold(const Screen& screen, Clock::duration hold) override;
  void Bell() override;
  int PollsPerCollect() const override { return kPollsPerClockRead; }

  // Restores the terminal and leaves rows 1 up to the cursor's row of
  // `screen` on it as plain text, so that the shell's prompt follows them.
  void Finish(const Screen& screen);

 private:
  void Present(const Screen& screen);
  bool WindowFits();
  void ShowSizeNotice();
  // Reads what input has come and decodes it; with `timeout_ms` >= 0 (or
  // -1: no limit) waits that long for the first byte.
  void ReadInput(KeyQueue& queue, int timeout_ms);
  // Waits for a key, showing the screen, until `deadline` if one is given.
  void Wait(const Screen& screen, KeyQueue& queue, std::optional<Clock::time_point> deadline);

  TerminalTraits traits_;
  TerminalSession session_;
  FrameWriter frame_;
  KeyDecoder decoder_;
  std::string out_;
  int width_ = 0;
  int height_ = 0;
  bool notice_shown_ = false;
  Clock::time_point last_read_{};
  Clock::time_point last_byte_{};
  FramePacing pacing_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_HOST_H_
