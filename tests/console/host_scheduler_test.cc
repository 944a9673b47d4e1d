#include "console/host_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/text_console.h"

namespace quantoramics {

namespace {

using std::chrono::milliseconds;

// A host whose clock moves only when the test or a wait moves it, whose
// keys arrive at given times, and whose frames are kept (a frame that
// changes nothing sends nothing, as on every host). A wait for input
// that has not arrived moves the clock to the next arrival or to the end of
// its timeout; one without a limit for input that never comes would never
// end, so it fails the test.
class FakeHost : public HostScheduler {
 public:
  FakeHost() : HostScheduler({.interval = milliseconds(1)}) {}

  struct Frame {
    Clock::time_point at;
    bool paced;
    std::uint8_t first_cell;  // the character of row 1, column 1
  };

  // A key with character `character` arrives `after` from now.
  void Arrive(char character, Clock::duration after = {}) {
    arrivals_.push_back({now_ + after, character});
    std::sort(arrivals_.begin(), arrivals_.end(),
              [](const Arrival& a, const Arrival& b) { return a.at < b.at; });
  }
  // Moves the clock on by `time`.
  void Step(Clock::duration time) { now_ += time; }
  // Makes the link carry earlier frames until `until`.
  void LinkBusyUntil(Clock::time_point until) { link_busy_until_ = until; }

  const std::vector<Frame>& frames() const { return frames_; }
  // How often the host was let ask its link anew.
  int link_questions() const { return link_questions_; }
  // How often input was looked for, and settled after a key wait.
  int looks() const { return looks_; }
  int settles() const { return settles_; }

  Clock::time_point Now() override { return now_; }
  void Bell() override {}
  void Finish(const Screen&, int) override {}

 private:
  struct Arrival {
    Clock::time_point at;
    char character;
  };

  void WaitForInput(KeyQueue& queue, std::optional<milliseconds> timeout) override {
    ++looks_;
    const bool arrived = !arrivals_.empty() && arrivals_.front().at <= now_;
    if (!arrived) {
      if (!timeout && arrivals_.empty()) {
        throw std::logic_error("a wait without a limit for input that never comes");
      }
      Clock::time_point until = timeout ? now_ + *timeout : arrivals_.front().at;
      if (!arrivals_.empty()) until = std::min(until, arrivals_.front().at);
      now_ = std::max(now_, until);
    }
    while (!arrivals_.empty() && arrivals_.front().at <= now_) {
      queue.push_back(Key::Character(static_cast<std::uint8_t>(arrivals_.front().character)));
      arrivals_.pop_front();
    }
  }
  void SendFrame(const Screen& screen, Clock::time_point now, bool paced) override {
    const std::uint8_t first_cell = screen.At(1, 1).character;
    if (!frames_.empty() && frames_.back().first_cell == first_cell) return;
    frames_.push_back({now, paced, first_cell});
  }
  bool LinkHoldsFrames(Clock::time_point now, bool ask_anew) override {
    if (ask_anew) ++link_questions_;
    return now < link_busy_until_;
  }
  void SettleInput(KeyQueue&) override { ++settles_; }

  std::deque<Arrival> arrivals_;
  std::vector<Frame> frames_;
  Clock::time_point link_busy_until_{};
  int link_questions_ = 0;
  int looks_ = 0;
  int settles_ = 0;
  // Far from the clock's zero and from the real clock's now, as a steady
  // clock is once a machine has run for a while.
  Clock::time_point now_ = Clock::time_point() + std::chrono::hours(1000);
};

std::string Characters(const KeyQueue& queue) {
  std::string characters;
  for (const Key& key : queue) characters += static_cast<char>(key.character);
  return characters;
}

// Marks the screen so that each frame tells which change it carries.
void Change(Screen& screen, char mark) {
  screen.At(1, 1) = Cell{static_cast<std::uint8_t>(mark), kLightGreyOnBlack};
}

// While the program computes, what was typed is taken at most once an input
// interval, however often the console collects; the first collection after
// a key wait takes it at once, and settles it, whatever the interval.
TEST(HostSchedulerTest, AComputationTakesInputOnceAnIntervalAndAtOnceAfterAKeyWait) {
  FakeHost host;
  Screen screen;
  KeyQueue queue;
  host.Arrive('k');
  host.AwaitKey(screen, queue, std::nullopt);
  ASSERT_EQ(Characters(queue), "k");
  queue.clear();
  EXPECT_EQ(host.settles(), 0);

  const struct {
    Clock::duration step;  // the clock moves on by this much
    const char* typed;     // and then this arrives, before a collection
    const char* keys;      // the keys in the queue after it
    int settles;
  } collections[] = {
      // Right after the wait: taken, although the wait looked just now.
      {{}, "a", "a", 1},
      {milliseconds(1) - Clock::duration(1), "b", "a", 1},
      {Clock::duration(1), "", "ab", 1},
      {milliseconds(1), "c", "abc", 1},
  };
  for (const auto& c : collections) {
    SCOPED_TRACE(c.keys);
    host.Step(c.step);
    for (const char* typed = c.typed; *typed != '\0'; ++typed) host.Arrive(*typed);
    host.CollectKeys(screen, queue);
    EXPECT_EQ(Characters(queue), c.keys);
    EXPECT_EQ(host.settles(), c.settles);
  }
}

// A computation's frames go out at most once a frame interval and none
// while a held frame is on view; a key wait shows its screen at once, ends
// the hold, and a hold's frame and a key wait's are never paced.
TEST(HostSchedulerTest, FramesArePacedWaitOutAHoldAndAKeyWaitShowsAtOnce) {
  FakeHost host;
  Screen screen;
  KeyQueue queue;
  host.PresentAndHold(screen, milliseconds(100));
  const struct {
    milliseconds step;  // the clock moves on by this much
    bool frame;         // and then a collection sends a frame
  } collections[] = {
      {milliseconds(50), false},  // held
      {milliseconds(49), false},  // held until 100 ms after the frame
      {milliseconds(1), true},
      {milliseconds(16), false},  // 16 ms after the last frame
      {milliseconds(1), true},    // 17 ms after it
  };
  std::size_t frames = 1;
  char mark = 'a';
  for (const auto& c : collections) {
    SCOPED_TRACE(testing::Message() << frames << " frames, then " << c.step.count() << " ms");
    Change(screen, mark++);
    host.Step(c.step);
    host.CollectKeys(screen, queue);
    if (c.frame) ++frames;
    ASSERT_EQ(host.frames().size(), frames);
  }
  EXPECT_TRUE(host.frames().back().paced);
  EXPECT_FALSE(host.frames().front().paced);

  Change(screen, 'h');
  host.PresentAndHold(screen, std::chrono::hours(1));
  Change(screen, 'y');
  host.Arrive('k', milliseconds(5));
  host.AwaitKey(screen, queue, std::nullopt);
  ASSERT_EQ(host.frames().size(), frames + 2);
  EXPECT_EQ(host.frames().back().first_cell, 'y');
  EXPECT_FALSE(host.frames().back().paced);
  // The hold is over: the next computing frame goes out a frame interval on.
  Change(screen, 'z');
  host.Step(milliseconds(17));
  host.CollectKeys(screen, queue);
  EXPECT_EQ(host.frames().size(), frames + 3);
}

// A wait with a deadline ends at it without a key, its frame paced; one
// whose key comes before ends then.
TEST(HostSchedulerTest, AWaitWithADeadlineEndsAtItOrAtTheKey) {
  const struct {
    const char* name;
    std::optional<milliseconds> key_after;
    milliseconds waited;
    const char* keys;
  } cases[] = {
      {"no key", std::nullopt, milliseconds(33), ""},
      {"a key first", milliseconds(10), milliseconds(10), "k"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    Screen screen;
    KeyQueue queue;
    if (c.key_after) host.Arrive('k', *c.key_after);
    const Clock::time_point start = host.Now();
    host.AwaitKey(screen, queue, start + milliseconds(33));
    EXPECT_EQ(host.Now() - start, c.waited);
    EXPECT_EQ(Characters(queue), c.keys);
    ASSERT_FALSE(host.frames().empty());
    EXPECT_TRUE(host.frames().front().paced);
  }
}

// While the link still carries an earlier frame, a computation's frame
// leaves its turn (the link is asked once a turn, not at every collection)
// and an animation's waits within its pause until the link is free; a key
// wait's frame goes out at once all the same.
TEST(HostSchedulerTest, ABusyLinkHoldsPacedFramesButNotAKeyWaits) {
  FakeHost host;
  Screen screen;
  KeyQueue queue;
  host.PresentAndHold(screen, Clock::duration::zero());
  host.LinkBusyUntil(host.Now() + milliseconds(100));
  for (int ms = 0; ms < 60; ++ms) {
    host.Step(milliseconds(1));
    host.CollectKeys(screen, queue);
  }
  EXPECT_EQ(host.frames().size(), 1u);
  EXPECT_EQ(host.link_questions(), 3);  // at 17, 34 and 51 ms

  // A pause of 33 ms from 60 ms shows nothing; the link frees at 100 ms,
  // within the next pause, whose frame goes out when the wait next wakes
  // (here a key at 108 ms, as a status answer wakes a terminal's). The link
  // is asked anew once a wait.
  Change(screen, 'p');
  const int questions = host.link_questions();
  host.AwaitKey(screen, queue, host.Now() + milliseconds(33));
  EXPECT_EQ(host.frames().size(), 1u);
  host.Arrive('x', milliseconds(15));  // wakes the next pause at 108 ms
  host.AwaitKey(screen, queue, host.Now() + milliseconds(33));
  ASSERT_EQ(host.frames().size(), 2u);
  EXPECT_EQ(host.frames().back().at, host.Now());
  EXPECT_EQ(host.link_questions(), questions + 2);
  queue.clear();

  host.LinkBusyUntil(host.Now() + std::chrono::hours(1));
  Change(screen, 'w');
  host.Arrive('k', milliseconds(1));
  host.AwaitKey(screen, queue, std::nullopt);
  ASSERT_EQ(host.frames().size(), 3u);
  EXPECT_EQ(host.frames().back().first_cell, 'w');
}

// The console's timed wait (the bands' pause) ends on the host's clock.
TEST(HostSchedulerTest, AConsolesTimedWaitEndsOnTheHostsClock) {
  FakeHost host;
  TextConsole console(host);
  const Clock::time_point start = host.Now();
  console.AwaitKeyFor(milliseconds(33));
  EXPECT_EQ(host.Now(), start + milliseconds(33));
}

}  // namespace

}  // namespace quantoramics
