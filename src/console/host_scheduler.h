// The key wait, the collection of keys while the program computes, and the
// pacing and holds of the frames: written once for every host.
#ifndef QUANTORAMICS_CONSOLE_HOST_SCHEDULER_H_
#define QUANTORAMICS_CONSOLE_HOST_SCHEDULER_H_

#include <chrono>
#include <optional>

#include "console/console_host.h"
#include "console/frame_pacing.h"

namespace quantoramics {

// Schedules a host's input and frames. While the program computes, what was
// typed is taken at most once an input interval, and frames go out at most
// once a frame interval (none while a held frame is on view, and none while
// the link still carries an earlier frame). Every key wait shows the screen
// first and then waits in the host until input comes or its deadline
// passes; the first collection after a key wait always takes what was
// typed, so that a key typed ahead of a computation stops it at its first
// poll.
//
// A host is a subclass that reads its clock, waits for input and takes it,
// and sends a frame; a host whose link may fall behind its frames says so
// through LinkHoldsFrames.
class HostScheduler : public ConsoleHost {
 public:
  void CollectKeys(const Screen& screen, KeyQueue& queue) final;
  void AwaitKey(const Screen& screen, KeyQueue& queue,
                std::optional<Clock::time_point> deadline) final;
  void PresentAndHold(const Screen& screen, Clock::duration hold) final;
  int PollsPerCollect() const final { return pace_.polls_per_collect; }

 protected:
  // How often the host takes what was typed while the program computes.
  struct InputPace {
    // The longest a key waits before a computing program sees it.
    Clock::duration interval;
    // Empty polls between two collections, each of which reads the clock:
    // a host whose clock is dear to read asks less often.
    int polls_per_collect = kPollsPerClockRead;
  };

  explicit HostScheduler(InputPace pace) : pace_(pace) {}

  // Waits until input has come or `timeout` has passed (none: no limit;
  // zero: no wait at all), and appends the keys of everything that has
  // come to `queue`. May end earlier with no key (a signal, a partial
  // sequence whose wait ran out); the scheduler then shows its screen again
  // and waits on.
  virtual void WaitForInput(KeyQueue& queue, std::optional<std::chrono::milliseconds> timeout) = 0;
  // Sends the frame that shows `screen` at `now`. `paced`: the frame of a
  // computation or of a wait with a deadline (an animation's), which the
  // link's own pacing may follow; otherwise a frame that must be shown (a
  // key wait's, a held one).
  virtual void SendFrame(const Screen& screen, Clock::time_point now, bool paced) = 0;
  // Whether the link still carries an earlier frame, so that a paced frame
  // should leave its turn to a later one (it then carries every change).
  // `ask_anew`: the host may ask its display (a system call on a terminal),
  // once a frame's turn and once a wait; otherwise it goes by what it last
  // learned and what has come since. A display that shows every frame at
  // once never holds one.
  virtual bool LinkHoldsFrames(Clock::time_point, bool /*ask_anew*/) { return false; }
  // Called at the first collection after a key wait, once its keys are
  // taken: decides input that is still waiting to become keys (a lone Esc),
  // waiting briefly for it if need be.
  virtual void SettleInput(KeyQueue&) {}
  // Lets the display's side run for a moment before what was typed is
  // taken while the program computes; a display that runs on its own needs
  // nothing.
  virtual void YieldToDisplay() {}

  // Sends the frame that shows `screen` now.
  void Present(const Screen& screen) { ShowFrame(screen, Now(), false); }

 private:
  // Sends the frame and starts the frame interval at `now`.
  void ShowFrame(const Screen& screen, Clock::time_point now, bool paced);
  // Waits for input as WaitForInput, and notes when it was taken.
  void TakeInput(KeyQueue& queue, std::optional<std::chrono::milliseconds> timeout);

  InputPace pace_;
  FramePacing pacing_;
  Clock::time_point last_input_{};  // when typed input was last taken
  bool waited_ = false;             // a key wait ended since the last collection
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_HOST_SCHEDULER_H_
