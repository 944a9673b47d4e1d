#include "console/ansi/status_requests.h"

#include <gtest/gtest.h>

namespace quantoramics {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// One display's requests and answers in order: unknown, slow, given up and
// answered late, fast again, and late once it is known to answer.
TEST(StatusRequestsTest, AnswersSetTheRateAndHoldFramesOnlyWhileLate) {
  StatusRequests status;
  const Clock::time_point start = Clock::time_point() + std::chrono::hours(1000);

  // Before any answer, a late request holds nothing: a display that never
  // answers gets its frames.
  EXPECT_TRUE(status.Due(start));
  status.Asked(start);
  EXPECT_FALSE(status.Due(start + seconds(5))) << "one unanswered at a time";
  EXPECT_FALSE(status.HoldsFrames(start + seconds(1)));

  // A late answer: slow, every frame asks and waits for its answer, for
  // at most the limit; the answer that comes later still counts.
  Clock::time_point now = start + milliseconds(100);
  status.Answered(1, now);
  EXPECT_TRUE(status.slow());
  EXPECT_TRUE(status.Due(now));
  status.Asked(now);
  EXPECT_TRUE(status.HoldsFrames(now + milliseconds(1)));
  EXPECT_TRUE(status.HoldsFrames(now + StatusRequests::kGiveUp - milliseconds(1)));
  EXPECT_FALSE(status.HoldsFrames(now + StatusRequests::kGiveUp));
  EXPECT_FALSE(status.Due(now + seconds(4))) << "given up, not answered";
  now += seconds(5);
  status.Answered(1, now);
  EXPECT_TRUE(status.Due(now));

  // An answer in time: fast again, one request a second, and an answer
  // that nobody asked for counts for nothing.
  status.Asked(now);
  now += milliseconds(1);
  status.Answered(2, now);
  EXPECT_FALSE(status.slow());
  status.Answered(1, now + milliseconds(1));
  EXPECT_FALSE(status.HoldsFrames(now + milliseconds(2)));
  EXPECT_FALSE(status.Due(now + milliseconds(500)));
  now += StatusRequests::kFastInterval;
  ASSERT_TRUE(status.Due(now));

  // Known to answer, a request later than the slow answer's time holds
  // frames before its answer comes.
  status.Asked(now);
  EXPECT_FALSE(status.HoldsFrames(now + StatusRequests::kSlowAnswer));
  EXPECT_TRUE(status.HoldsFrames(now + StatusRequests::kSlowAnswer + milliseconds(1)));

  // A request forgotten (its answer lost at a stop) holds nothing, and the
  // next frame asks again.
  status.Forget();
  EXPECT_FALSE(status.HoldsFrames(now + seconds(1)));
  EXPECT_TRUE(status.Due(now + seconds(1)));
}

}  // namespace

}  // namespace quantoramics
