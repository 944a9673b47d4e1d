#include "console/ansi/status_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>

namespace quantoramics {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const Clock::time_point kStart = Clock::time_point() + std::chrono::hours(1000);

// A link of a round trip and a rate, whose display answers every request
// once the link has carried it, and an animation of one frame of `frame`
// bytes every 33 ms that asks as the requests say, over 20 s: longer than
// the round trip's window.
struct AnimationOverALink {
  Clock::duration round_trip;
  int bytes_per_second;  // 0: ample
  std::size_t frame;
  // The round trip from 10 s on, when the link becomes farther.
  std::optional<Clock::duration> later_round_trip = std::nullopt;

  // Frames sent in `duration`; the most bytes the link still carried when a
  // frame was sent.
  struct Result {
    int frames = 0;
    int frames_in_the_last_5_s = 0;
    std::size_t most_queued = 0;
  };
  Result Run(Clock::duration duration) const {
    StatusRequests status;
    Result result;
    std::deque<Clock::time_point> answers;
    Clock::time_point busy_until = kStart;
    const auto trip = [&](Clock::time_point now) {
      return later_round_trip && now - kStart >= seconds(10) ? *later_round_trip : round_trip;
    };
    const auto send = [&](Clock::time_point now, std::size_t bytes, bool ask) {
      const Clock::time_point start = std::max(now, busy_until);
      if (bytes_per_second > 0) {
        const auto queued = (start - now) * bytes_per_second / Clock::duration(seconds(1));
        result.most_queued = std::max(result.most_queued, static_cast<std::size_t>(queued));
        busy_until = start + seconds(1) * static_cast<long long>(bytes) / bytes_per_second;
      } else {
        busy_until = start;
      }
      status.Sent(bytes);
      if (ask) {
        status.Asked(now);
        answers.push_back(busy_until + trip(now));
      }
    };
    // The first request, alone, then a whole screen.
    send(kStart, kStatusRequest.size(), false);
    status.Probed(kStart);
    answers.push_back(busy_until + round_trip);
    send(kStart, 2000, true);
    for (Clock::time_point now = kStart; now < kStart + duration; now += milliseconds(1)) {
      int come = 0;
      while (!answers.empty() && answers.front() <= now) {
        answers.pop_front();
        ++come;
      }
      status.Answered(come, now);
      status.GiveUpLate(now);
      if ((now - kStart) % milliseconds(33) != milliseconds(0) || status.HoldsFrames(now)) continue;
      ++result.frames;
      if (now - kStart >= duration - seconds(5)) ++result.frames_in_the_last_5_s;
      if (status.ProbeDue(now)) {
        send(now, kStatusRequest.size(), false);
        status.Probed(now);
        answers.push_back(busy_until + trip(now));
      }
      const bool ask = status.Due(now);
      send(now, frame + (ask ? kStatusRequest.size() : 0), ask);
    }
    return result;
  }
};

// Far links of ample bandwidth keep the frame rate of a local one; slow
// lines, near or far, carry at most about one frame ahead of the next.
TEST(StatusRequestsTest, FramesArePacedByTheBytesInFlightNotByTheRoundTrip) {
  const int local = AnimationOverALink{milliseconds(0), 0, 100}.Run(seconds(20)).frames;
  ASSERT_GE(local, 590);
  for (const milliseconds round_trip : {milliseconds(50), milliseconds(150), milliseconds(300)}) {
    SCOPED_TRACE(testing::Message() << round_trip.count() << " ms there and back");
    EXPECT_GE((AnimationOverALink{round_trip, 0, 100}.Run(seconds(20)).frames), local * 95 / 100);
    // Bandwidth enough for three times the frames.
    EXPECT_GE((AnimationOverALink{round_trip, 9000, 100}.Run(seconds(20)).frames), local * 9 / 10);
  }
  // A link that becomes farther: held while its answers are later than the
  // round trip measured, for at most the round trip's window.
  const AnimationOverALink::Result farther =
      AnimationOverALink{milliseconds(0), 0, 100, milliseconds(300)}.Run(seconds(30));
  EXPECT_GE(farther.frames_in_the_last_5_s, 150 * 9 / 10);
  const struct {
    const char* name;
    Clock::duration round_trip;
    std::size_t frame;
  } slow[] = {
      {"1200 B/s, near, small frames", milliseconds(1), 100},
      {"1200 B/s, near, large frames", milliseconds(1), 1500},
      {"1200 B/s, 300 ms away", milliseconds(300), 300},
  };
  for (const auto& c : slow) {
    SCOPED_TRACE(c.name);
    const AnimationOverALink::Result result =
        AnimationOverALink{c.round_trip, 1200, c.frame}.Run(seconds(20));
    EXPECT_GT(result.frames, 3);
    // The whole screen goes first; after it, at most one frame and what the
    // link carries in its round trip and a frame interval, twice.
    EXPECT_LE(result.most_queued, std::max<std::size_t>(2000, c.frame + 2 * 1200 * 318 / 1000));
  }
}

// A link that becomes slower: an answer later than it can take holds the
// frames before it comes, and the rate is measured anew.
TEST(StatusRequestsTest, AnAnswerLaterThanItCanTakeHoldsFramesUntilItComes) {
  StatusRequests status;
  Clock::time_point now = kStart;
  status.Sent(4);
  status.Asked(now);
  status.Sent(2000);
  status.Asked(now);
  now += milliseconds(2);
  status.Answered(2, now);
  EXPECT_GT(status.rate(), 100000.0);
  EXPECT_EQ(status.best_round_trip(), milliseconds(2));
  EXPECT_FALSE(status.slow());

  now += milliseconds(500);
  status.Sent(300);
  status.Asked(now);
  EXPECT_FALSE(status.HoldsFrames(now + milliseconds(10)));
  EXPECT_TRUE(status.HoldsFrames(now + milliseconds(100))) << "late, and not yet answered";
  now += milliseconds(250);
  status.Answered(1, now);
  EXPECT_TRUE(status.slow());
  EXPECT_LT(status.rate(), 2000.0) << "measured anew";
  EXPECT_FALSE(status.HoldsFrames(now));
}

// A lost answer is given up after 3 s and asked once more; a display that
// loses that one too is asked no more, until an answer comes after all.
// While answers are on their way, they are due by no later than their
// give-up.
TEST(StatusRequestsTest, ALostAnswerIsAskedAgainOnceAndAnAnswerResumesTheRequests) {
  StatusRequests status;
  Clock::time_point now = kStart;
  EXPECT_EQ(status.AnswersDueBy(), std::nullopt);
  ASSERT_TRUE(status.Due(now));
  status.Sent(100);
  status.Asked(now);
  EXPECT_FALSE(status.Due(now + seconds(2))) << "not yet known to answer";
  EXPECT_EQ(status.AnswersDueBy(), now + StatusRequests::kGiveUp);
  now += milliseconds(5);
  status.Answered(1, now);
  EXPECT_EQ(status.awaited(), 0);

  // Known to answer: a lost answer holds frames until it is given up.
  now += seconds(1);
  ASSERT_TRUE(status.Due(now));
  status.Sent(100);
  status.Asked(now);
  const Clock::time_point asked = now;
  ASSERT_TRUE(status.AnswersDueBy().has_value());
  EXPECT_LT(*status.AnswersDueBy(), asked + milliseconds(100));
  EXPECT_TRUE(status.HoldsFrames(asked + seconds(2)));
  EXPECT_FALSE(status.HoldsFrames(asked + StatusRequests::kGiveUp));
  now = asked + StatusRequests::kGiveUp;
  status.GiveUpLate(now);
  EXPECT_EQ(status.awaited(), 0);
  ASSERT_TRUE(status.Due(now)) << "asked once more";
  status.Sent(100);
  status.Asked(now);
  now += StatusRequests::kGiveUp;
  status.GiveUpLate(now);
  EXPECT_FALSE(status.Due(now + seconds(10))) << "silent";

  // An answer that comes after all: asked again, and paced again.
  status.Answered(1, now);
  ASSERT_TRUE(status.Due(now));
  status.Sent(100);
  status.Asked(now);
  EXPECT_EQ(status.awaited(), 1);
  status.Forget();
  EXPECT_EQ(status.awaited(), 0);
  EXPECT_FALSE(status.HoldsFrames(now + seconds(1)));
}

}  // namespace

}  // namespace quantoramics
