// What the console needs from the machine below it: keys in, the screen out.
#ifndef QUANTORAMICS_CONSOLE_CONSOLE_HOST_H_
#define QUANTORAMICS_CONSOLE_CONSOLE_HOST_H_

#include <chrono>
#include <deque>
#include <optional>

#include "console/key_text.h"
#include "console/screen.h"

namespace quantoramics {

using KeyQueue = std::deque<Key>;
using Clock = std::chrono::steady_clock;

// The host shows the console's screen and fills its keyboard queue. The
// console calls it; nothing else in the program does.
class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;

  // The time now, on the clock of the key waits' deadlines: the one clock
  // that the program and its host read.
  virtual Clock::time_point Now() = 0;

  // Appends the keys that have arrived to `queue`, without waiting. May show
  // `screen` if a frame is due while the program computes.
  virtual void CollectKeys(const Screen& screen, KeyQueue& queue) = 0;

  // Shows `screen`, then waits until at least one key is in `queue`, or
  // until `deadline` passes when there is one. With a deadline the wait is
  // a pause between two frames of a program that goes on by itself, and a
  // host whose link still carries the last frame may leave this one to the
  // next.
  virtual void AwaitKey(const Screen& screen, KeyQueue& queue,
                        std::optional<Clock::time_point> deadline) = 0;

  // Shows `screen` at once and keeps it on view for `hold`: frames that fall
  // due while the program computes wait until the hold has passed. A key
  // wait shows its screen at once, as always, and ends the hold.
  virtual void PresentAndHold(const Screen& screen, Clock::duration hold) = 0;

  // Sounds the bell once.
  virtual void Bell() = 0;

  // The program has ended with exit status `status`: leaves `screen`, its
  // last, where the user sees it (on the display, or as text after the
  // program) and gives the display back. Called once, last.
  virtual void Finish(const Screen& screen, int status) = 0;

  // How many PollKey calls on an empty queue may go by between two calls of
  // CollectKeys; a real terminal makes polling cheap by asking rarely.
  virtual int PollsPerCollect() const { return 1; }
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_CONSOLE_HOST_H_
