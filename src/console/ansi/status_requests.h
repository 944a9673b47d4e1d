// When a display that answers status requests is asked whether it has shown
// what came before, and when its answer holds the next frame back.
#ifndef QUANTORAMICS_CONSOLE_ANSI_STATUS_REQUESTS_H_
#define QUANTORAMICS_CONSOLE_ANSI_STATUS_REQUESTS_H_

#include <chrono>
#include <string_view>

#include "console/console_host.h"
#include "console/frame_pacing.h"

namespace quantoramics {

// The device status request: a terminal answers "Esc [ 0 n" once it has
// read everything written before it.
inline constexpr std::string_view kStatusRequest = "\x1b[5n";

// A request is sent only at the end of a frame, and at most one is
// unanswered at any time, so an answer is always the answer to the last
// request: a late answer to a request given up on is never taken for a
// newer one. While the display answers quickly a request goes out at most
// once a second, so on a fast link one is almost never on its way. An
// answer later than two frame intervals marks the link slow: from then on
// every frame asks, and no frame of a computation or an animation goes out
// while the request waits for its answer, so the link carries at most one
// frame ahead of a key wait's. A display that has answered before is taken
// to be slow as soon as a request waits longer than that, without waiting
// for the answer. An answer in time again ends it. A request unanswered for
// 3 s is given up: frames go out as they fall due, and no request follows
// until that one is answered. A display that never answers thus gets one
// request, and its frames go out as if none had been asked.
class StatusRequests {
 public:
  // Asking at most this often while the link is fast.
  static constexpr Clock::duration kFastInterval = std::chrono::seconds(1);
  // An answer later than this after its request marks the link slow.
  static constexpr Clock::duration kSlowAnswer = 2 * kFrameInterval;
  // A request unanswered this long is given up.
  static constexpr Clock::duration kGiveUp = std::chrono::seconds(3);

  // Whether a frame sent at `now` ends with a request.
  bool Due(Clock::time_point now) const;
  // Records a request sent at `now`.
  void Asked(Clock::time_point now);
  // Records `answers` answers come at `now`; those for which no request is
  // unanswered count for nothing.
  void Answered(int answers, Clock::time_point now);
  // Takes the last request as never to be answered: frames are not held for
  // it, and the next frame may ask again. An answer to it that still comes
  // then counts as the next request's, at worst once.
  void Forget() { unanswered_ = false; }
  // Whether a frame of a computation or an animation waits at `now` for the
  // answer to the last request.
  bool HoldsFrames(Clock::time_point now) const;
  // Whether a request was ever sent.
  bool asked_ever() const { return asked_ != Clock::time_point{}; }
  // Whether the link was last seen to be slow.
  bool slow() const { return slow_; }

 private:
  bool unanswered_ = false;
  bool answered_once_ = false;  // the display is known to answer
  bool slow_ = false;
  Clock::time_point asked_{};  // when the last request was sent
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_STATUS_REQUESTS_H_
