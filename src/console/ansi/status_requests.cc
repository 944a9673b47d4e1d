#include "console/ansi/status_requests.h"

#include <algorithm>

namespace quantoramics {

namespace {

using Seconds = std::chrono::duration<double>;

// A rate is measured over at least this long, so that answers that come
// together, read at once, do not make a link look as fast as its reads.
constexpr Clock::duration kShortestSpan = std::chrono::milliseconds(10);
// Rates measured within this long of the newest count for the link's rate.
constexpr Clock::duration kRateWindow = std::chrono::seconds(1);

// Appends `value` to the `count` samples at the start of `samples`, newest
// last, dropping the oldest when they are full.
template <typename Sample, std::size_t kSize>
void PushSample(std::array<Sample, kSize>& samples, int& count, const Sample& value) {
  if (count == static_cast<int>(kSize)) {
    std::move(samples.begin() + 1, samples.end(), samples.begin());
    --count;
  }
  samples[count++] = value;
}

}  // namespace

bool StatusRequests::Due(Clock::time_point now) const {
  if (count_ >= kMostAwaited || given_up_in_a_row_ >= 2) return false;
  // A display not yet known to answer is asked again only once it has
  // answered or its request is given up.
  if (!answered_once_ && count_ > 0) return false;
  // A request already late marks the link slow before its answer comes.
  const bool late = answered_once_ && count_ > 0 && now - Oldest().asked > kSlowAnswer;
  return slow_ || late || !asked_ever_ || now - last_asked_ >= kFastInterval;
}

void StatusRequests::Asked(Clock::time_point now) {
  if (count_ >= kMostAwaited) return;
  if (!asked_ever_) first_asked_ = now;
  asked_ever_ = true;
  last_asked_ = now;
  awaited_[(first_ + count_) % kMostAwaited] = {
      .asked = now, .through = sent_, .due = now + AnswerTime(sent_ - acknowledged_)};
  ++count_;
}

void StatusRequests::Answered(int answers, Clock::time_point now) {
  if (answers <= 0) return;
  // A display that answers after all is asked again.
  given_up_in_a_row_ = 0;
  if (count_ == 0) return;
  bool late = false;
  for (; answers > 0 && count_ > 0; --answers) {
    const Request& request = Oldest();
    const Clock::duration round_trip = now - request.asked;
    MeasureRoundTrip(round_trip, now);
    late = late || now > request.due;
    slow_ = round_trip > kSlowAnswer;
    acknowledged_ = std::max(acknowledged_, request.through);
    first_ = (first_ + 1) % kMostAwaited;
    --count_;
  }
  // Late: the link is slower than it was, and what it did before counts no
  // more.
  if (late && answered_once_) rate_count_ = 0;
  answered_once_ = true;
  MeasureRate({.at = now, .through = acknowledged_});
}

void StatusRequests::GiveUpLate(Clock::time_point now) {
  if (count_ == 0 || now - Oldest().asked < kGiveUp) return;
  Forget();
  ++given_up_in_a_row_;
}

bool StatusRequests::HoldsFrames(Clock::time_point now) const {
  if (count_ == 0 || !answered_once_) return false;
  const Request& oldest = Oldest();
  if (now - oldest.asked >= kGiveUp) return false;  // given up
  if (now > oldest.due) return true;
  const Clock::duration round_trip = best_round_trip_.value_or(Clock::duration::zero());
  const double allowance = 2 * rate_ * Seconds(round_trip + kFrameInterval).count();
  return static_cast<double>(sent_ - acknowledged_) > allowance;
}

std::optional<Clock::time_point> StatusRequests::AnswersDueBy() const {
  if (count_ == 0) return std::nullopt;
  Clock::time_point due = Oldest().due;
  for (int i = 1; i < count_; ++i) due = std::max(due, awaited_[(first_ + i) % kMostAwaited].due);
  return due;
}

bool StatusRequests::ProbeDue(Clock::time_point now) const {
  if (!asked_ever_) return true;
  const bool idle = count_ == 0 && sent_ == acknowledged_;
  return idle && given_up_in_a_row_ == 0 && now - probed_ >= kRoundTripWindow;
}

void StatusRequests::Probed(Clock::time_point now) {
  probed_ = now;
  Asked(now);
}

void StatusRequests::MeasureRoundTrip(Clock::duration round_trip, Clock::time_point now) {
  // The least of each stretch of kRoundTripWindow / kStretches, over the
  // last kRoundTripWindow.
  constexpr Clock::duration kStretch = kRoundTripWindow / kStretches;
  if (stretch_count_ == 0 || now - stretches_[stretch_count_ - 1].began >= kStretch) {
    PushSample(stretches_, stretch_count_, Stretch{.began = now, .least = round_trip});
  } else {
    Stretch& last = stretches_[stretch_count_ - 1];
    last.least = std::min(last.least, round_trip);
  }
  best_round_trip_ = round_trip;
  for (int i = 0; i < stretch_count_; ++i) {
    if (now - stretches_[i].began < kRoundTripWindow + kStretch) {
      best_round_trip_ = std::min(*best_round_trip_, stretches_[i].least);
    }
  }
}

Clock::duration StatusRequests::AnswerTime(std::uint64_t queued) const {
  if (!answered_once_ || !best_round_trip_ || rate_ <= 0) return kGiveUp;
  const Seconds drain(static_cast<double>(queued) / rate_);
  const Clock::duration time =
      2 * (*best_round_trip_ + std::chrono::duration_cast<Clock::duration>(drain)) +
      2 * kFrameInterval;
  return std::min(time, kGiveUp);
}

void StatusRequests::MeasureRate(const Acknowledgement& now) {
  // Over the span from the newest acknowledgement at least kShortestSpan
  // older, or else from the first request of all.
  Acknowledgement from{.at = first_asked_, .through = 0};
  for (int i = acknowledgement_count_ - 1; i >= 0; --i) {
    if (now.at - acknowledgements_[i].at >= kShortestSpan) {
      from = acknowledgements_[i];
      break;
    }
  }
  const Clock::duration span =
      std::max<Clock::duration>(now.at - from.at, std::chrono::microseconds(100));
  const double rate = static_cast<double>(now.through - from.through) / Seconds(span).count();
  PushSample(acknowledgements_, acknowledgement_count_, now);
  PushSample(rates_, rate_count_, RateSample{.at = now.at, .rate = rate});
  rate_ = 0;
  for (int i = 0; i < rate_count_; ++i) {
    if (now.at - rates_[i].at <= kRateWindow) rate_ = std::max(rate_, rates_[i].rate);
  }
}

}  // namespace quantoramics
