// When a display that answers status requests is asked whether it has shown
// what came before, and how many bytes the link may carry ahead of it.
#ifndef QUANTORAMICS_CONSOLE_ANSI_STATUS_REQUESTS_H_
#define QUANTORAMICS_CONSOLE_ANSI_STATUS_REQUESTS_H_

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console_host.h"
#include "console/frame_pacing.h"

namespace quantoramics {

// The device status request: a terminal answers "Esc [ 0 n" once it has
// read everything written before it.
inline constexpr std::string_view kStatusRequest = "\x1b[5n";

// Each answer is the display's acknowledgement of every byte written before
// its request, as a transport counts acknowledged bytes. Requests may be on
// their way several at a time, at most one after each frame; answers come
// back in order, so the oldest request is the one answered.
//
// From the answers come the link's best round trip (the least time from a
// request to its answer over the last 10 s; the first request of all goes
// out ahead of the first frame, alone, to measure it, and so does one every
// 10 s while the link is idle) and its rate (bytes acknowledged per second,
// the most seen over the last second). A frame of a computation or
// an animation is held while the bytes not yet acknowledged exceed twice
// what the link drains in one frame interval beyond its best round trip,
// as a transport's window is twice its bandwidth-delay product: on a fast
// far link that is never a hold, and on a slow near line it lets the next
// frame go only once the last one has arrived. A request still unanswered
// later than it can take (twice its round trip and the time to drain what
// was queued ahead of it, and two frame intervals more) shows the link to be
// slower than measured: frames are held until its answer comes, and the
// rate is measured anew from then on.
//
// While answers come within two frame intervals the link is fast and a
// request goes out at most once a second; otherwise with every frame that
// may ask. A request unanswered for 3 s is given up, with every one after
// it; the next frame asks once more, and when that one is given up too the
// display is taken to be silent and asked no more, until an answer comes
// after all. A display that never answers holds no frame.
class StatusRequests {
 public:
  // Asking at most this often while the link is fast.
  static constexpr Clock::duration kFastInterval = std::chrono::seconds(1);
  // An answer later than this after its request marks the link slow.
  static constexpr Clock::duration kSlowAnswer = 2 * kFrameInterval;
  // A request unanswered this long is given up.
  static constexpr Clock::duration kGiveUp = std::chrono::seconds(3);
  // The most requests on their way at once; a frame asks nothing beyond.
  static constexpr int kMostAwaited = 64;

  // The best round trip counts over this long.
  static constexpr Clock::duration kRoundTripWindow = std::chrono::seconds(10);

  // Whether a frame sent at `now` ends with a request.
  bool Due(Clock::time_point now) const;
  // Whether a frame sent at `now` begins with a request of its own, which
  // nothing waits ahead of on the link, to measure the round trip alone:
  // the first request of all, and then at most once kRoundTripWindow while
  // the link has carried and acknowledged everything.
  bool ProbeDue(Clock::time_point now) const;
  // Records that request, sent at `now` ahead of its frame.
  void Probed(Clock::time_point now);
  // Records `bytes` written to the display, requests included.
  void Sent(std::size_t bytes) { sent_ += bytes; }
  // Records a request sent at `now`, after every byte recorded by Sent.
  void Asked(Clock::time_point now);
  // Records `answers` answers come at `now`; those for which no request is
  // on its way count for nothing, but that an answer came at all.
  void Answered(int answers, Clock::time_point now);
  // Gives up the requests unanswered for kGiveUp at `now`.
  void GiveUpLate(Clock::time_point now);
  // Takes every request on its way as never to be answered: frames are not
  // held for them. An answer to one that still comes then counts as the
  // next request's, at worst once each.
  void Forget() { first_ = count_ = 0; }
  // Whether a frame of a computation or an animation waits at `now` for
  // answers: too many bytes not yet acknowledged, or an answer late.
  bool HoldsFrames(Clock::time_point now) const;
  // How many answers are on their way.
  int awaited() const { return count_; }
  // By when every answer on its way can have come: at most kGiveUp after
  // its request. Nothing when none is on its way.
  std::optional<Clock::time_point> AnswersDueBy() const;
  // Whether a request was ever sent.
  bool asked_ever() const { return asked_ever_; }
  // Whether the link was last seen to be slow.
  bool slow() const { return slow_; }
  // The link's rate, in bytes a second, as last measured; 0 when unknown.
  double rate() const { return rate_; }
  // The least round trip seen; nothing before the first answer.
  std::optional<Clock::duration> best_round_trip() const { return best_round_trip_; }

 private:
  struct Request {
    Clock::time_point asked;
    std::uint64_t through;  // the bytes sent up to and with the request
    Clock::time_point due;  // by when its answer can have come
  };
  // An answer's moment and the bytes acknowledged by then.
  struct Acknowledgement {
    Clock::time_point at;
    std::uint64_t through;
  };
  static constexpr int kSamples = 8;

  const Request& Oldest() const { return awaited_[first_]; }
  // How long the answer to a request sent now, with `queued` bytes not yet
  // acknowledged ahead of it and its own, can take.
  Clock::duration AnswerTime(std::uint64_t queued) const;
  // Adds a rate measurement from the acknowledgement `now`.
  void MeasureRate(const Acknowledgement& now);
  // Adds a round trip measured at `now`.
  void MeasureRoundTrip(Clock::duration round_trip, Clock::time_point now);

  std::uint64_t sent_ = 0;
  std::uint64_t acknowledged_ = 0;
  std::array<Request, kMostAwaited> awaited_{};  // a ring, oldest at first_
  int first_ = 0;
  int count_ = 0;
  bool asked_ever_ = false;
  bool answered_once_ = false;  // the display is known to answer
  bool slow_ = false;
  int given_up_in_a_row_ = 0;
  Clock::time_point last_asked_{};
  std::optional<Clock::duration> best_round_trip_;
  Clock::time_point probed_{};
  // The least round trip of each stretch of the window, newest last.
  struct Stretch {
    Clock::time_point began;
    Clock::duration least;
  };
  static constexpr int kStretches = 5;
  std::array<Stretch, kStretches> stretches_{};
  int stretch_count_ = 0;
  Clock::time_point first_asked_{};
  // Recent acknowledgements, newest last, to measure the rate over at
  // least kShortestSpan; and the rates measured within the last second.
  std::array<Acknowledgement, kSamples> acknowledgements_{};
  int acknowledgement_count_ = 0;
  struct RateSample {
    Clock::time_point at;
    double rate;
  };
  std::array<RateSample, kSamples> rates_{};
  int rate_count_ = 0;
  double rate_ = 0;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_STATUS_REQUESTS_H_
