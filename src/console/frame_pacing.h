// When a host sends its frames while the program computes, and how long it
// may wait for input: the timing that every host shares.
#ifndef QUANTORAMICS_CONSOLE_FRAME_PACING_H_
#define QUANTORAMICS_CONSOLE_FRAME_PACING_H_

#include <algorithm>
#include <chrono>

#include "console/console_host.h"

namespace quantoramics {

// A host's empty polls between two collections of keys while the program
// computes, unless its display asks otherwise: each collection reads the
// clock, so a poll is then a counter decrement, and the clock is still read
// often enough for input every millisecond and frames at 60 a second.
constexpr int kPollsPerClockRead = 2048;

// The shortest time between two frames while the program computes: at most
// 60 frames a second (1000 / 60 ms, rounded up).
constexpr Clock::duration kFrameInterval = std::chrono::milliseconds(17);

// At most one frame per `interval` while the program computes, and none
// while a frame is held on view. A key wait shows its screen at once and
// ends the hold.
class FramePacing {
 public:
  explicit FramePacing(Clock::duration interval = kFrameInterval) : interval_(interval) {}

  // Whether a computing program's frame may go out at `now`.
  bool Due(Clock::time_point now) const { return now - last_ >= interval_ && now >= held_until_; }
  // Records a frame sent at `now`.
  void Sent(Clock::time_point now) { last_ = now; }
  // Keeps the frame sent last on view for `hold`.
  void Hold(Clock::duration hold) { held_until_ = last_ + hold; }
  // Ends a hold.
  void Release() { held_until_ = {}; }

 private:
  Clock::duration interval_;
  Clock::time_point last_{};
  Clock::time_point held_until_{};  // no frame while computing before this
};

// The whole milliseconds from `now` until `when`, rounded up; 0 once it has
// passed, and at most an hour.
inline int MillisecondsUntil(Clock::time_point when, Clock::time_point now) {
  if (when <= now) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
  return static_cast<int>(std::min<long long>(wait, 1000 * 60 * 60));
}

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_FRAME_PACING_H_
