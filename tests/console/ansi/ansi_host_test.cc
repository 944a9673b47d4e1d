#include "console/ansi/ansi_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace quantoramics {

namespace {

using std::chrono::milliseconds;

// A display whose typed bytes come from a list of pieces, whose frames are
// kept, and whose clock moves only when the test or a wait moves it. A read
// with nothing left waits out its timeout at once, stepping the clock as a
// real channel's wait would; one without a limit would never end, so it
// fails the test.
class FakeDisplay : public AnsiHost {
 public:
  // `asks_status`: the host takes the display for one that answers status
  // requests (whether it does is AnswerStatus's).
  explicit FakeDisplay(bool whole_keys, bool asks_status = false)
      : AnsiHost(AnsiCapabilities{.answers_status = asks_status},
                 {.pace = {.interval = milliseconds(1)}, .whole_keys = whole_keys}) {}

  // Bytes that the next read gives, in one piece.
  void Arrive(std::string piece) { pieces_.push_back(std::move(piece)); }
  // Makes the next write fail, as on a terminal that went away mid-frame.
  void FailNextWrite() { fail_next_write_ = true; }
  // Moves the clock on by `time`.
  void Step(Clock::duration time) { now_ += time; }
  // The bytes of every write, failed ones included.
  const std::vector<std::string>& writes() const { return writes_; }
  // Makes the display a slow link: it shows what is written at
  // `bytes_per_second` and, when `tells` (as a kernel that counts its
  // queue), tells how much it still holds.
  void CarryAt(int bytes_per_second, bool tells = true) {
    bytes_per_second_ = bytes_per_second;
    tells_ = tells;
  }
  // Makes the display answer each status request once the link has
  // carried it, `round_trip` after (the time there and back).
  void AnswerStatus(Clock::duration round_trip = Clock::duration::zero()) {
    answers_ = true;
    round_trip_ = round_trip;
  }
  // How many writes ended with a status request.
  int requests() const {
    return static_cast<int>(std::count_if(writes_.begin(), writes_.end(), [](const std::string& w) {
      return w.ends_with(kStatusRequest);
    }));
  }
  // Whether an answer was still on its way at each write.
  const std::vector<bool>& answer_due_at_writes() const { return answer_due_at_writes_; }
  // The answers still on their way now.
  std::size_t AnswersOnTheirWay() const { return answers_at_.size(); }
  // The bytes the link still holds now.
  std::size_t Held() const {
    if (now_ >= link_busy_until_) return 0;
    return static_cast<std::size_t>((link_busy_until_ - now_) * bytes_per_second_ /
                                    std::chrono::seconds(1)) + 1;
  }
  // What the link held at each write.
  const std::vector<std::size_t>& held_at_writes() const { return held_at_writes_; }
  // How often the display was asked what it holds.
  int queries() const { return queries_; }

  Clock::time_point Now() override { return now_; }
  void Finish(const Screen&, int) override {}

 private:
  std::string_view Read(std::optional<milliseconds> timeout) override {
    if (!answers_at_.empty() &&
        answers_at_.front() <= now_ + timeout.value_or(std::chrono::hours(1))) {
      // Every answer come by then, in one piece.
      now_ = std::max(now_, answers_at_.front());
      piece_.clear();
      while (!answers_at_.empty() && answers_at_.front() <= now_) {
        piece_ += "\x1b[0n";
        answers_at_.pop_front();
      }
      return piece_;
    }
    if (!pieces_.empty()) {
      piece_ = std::move(pieces_.front());
      pieces_.pop_front();
      return piece_;
    }
    if (!timeout) throw std::logic_error("a wait without a limit for input that never comes");
    now_ += *timeout;
    return {};
  }
  std::optional<std::size_t> QueuedOutput() override {
    if (bytes_per_second_ == 0 || !tells_) return std::nullopt;
    ++queries_;
    return Held();
  }
  bool Write(std::string_view bytes) override {
    writes_.emplace_back(bytes);
    held_at_writes_.push_back(Held());
    answer_due_at_writes_.push_back(!answers_at_.empty());
    const Clock::time_point start = std::max(now_, link_busy_until_);
    // When the link has carried the first `count` bytes of this write.
    const auto carried = [&](std::size_t count) -> Clock::time_point {
      if (bytes_per_second_ == 0) return start;
      return start + std::chrono::nanoseconds(std::chrono::seconds(1)) *
                         static_cast<long long>(count) / bytes_per_second_;
    };
    if (bytes_per_second_ != 0) link_busy_until_ = carried(bytes.size());
    for (std::size_t at = bytes.find(kStatusRequest); answers_ && at != std::string_view::npos;
         at = bytes.find(kStatusRequest, at + 1)) {
      answers_at_.push_back(carried(at + kStatusRequest.size()) + round_trip_);
    }
    const bool failed = fail_next_write_;
    fail_next_write_ = false;
    return !failed;
  }

  std::deque<std::string> pieces_;
  std::string piece_;
  std::vector<std::string> writes_;
  bool fail_next_write_ = false;
  int bytes_per_second_ = 0;  // 0: a display that shows everything at once
  bool tells_ = true;
  bool answers_ = false;
  Clock::duration round_trip_{};
  std::deque<Clock::time_point> answers_at_;  // when the answers on their way come
  std::vector<bool> answer_due_at_writes_;
  Clock::time_point link_busy_until_{};
  std::vector<std::size_t> held_at_writes_;
  int queries_ = 0;
  // Far from the clock's zero, as a steady clock is once a machine has run
  // for a while.
  Clock::time_point now_ = Clock::time_point() + std::chrono::hours(1000);
};

constexpr char kEsc = 27;

std::string Characters(const KeyQueue& queue) {
  std::string characters;
  for (const Key& key : queue) {
    characters += key.character != 0 ? static_cast<char>(key.character) : '#';  // '#': a key without one
  }
  return characters;
}

TEST(AnsiHostTest, PiecesDecodeAsTheDisplayHandsThemOver) {
  const struct {
    const char* name;
    bool whole_keys;
    std::vector<std::string> pieces;
    const char* keys;  // the characters of the keys, '#' for Up
  } cases[] = {
      // A terminal's sequence may come in two reads: still one key.
      {"terminal, Up in two pieces", false, {"\x1b", "[A"}, "#"},
      {"terminal, a lone Esc given up after its wait", false, {"a\x1b"}, "a\x1b"},
      // The page hands over each key whole: an Esc piece is the Esc key.
      {"page, Esc and then two characters", true, {"\x1b", "[A"}, "\x1b[A"},
      {"page, Up in one piece", true, {"\x1b[A"}, "#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDisplay display(c.whole_keys);
    for (const std::string& piece : c.pieces) display.Arrive(piece);
    Screen screen;
    // The keys of each wait are taken before the next, as the console does;
    // a key that never comes fails instead of waiting forever.
    std::string typed;
    for (int wait = 0; wait < 4 && typed.size() < std::string(c.keys).size(); ++wait) {
      KeyQueue queue;
      display.AwaitKey(screen, queue, display.Now() + milliseconds(100));
      typed += Characters(queue);
    }
    EXPECT_EQ(typed, c.keys);
  }
}

TEST(AnsiHostTest, AKeyWaitWithADeadlineEndsWithoutAKey) {
  FakeDisplay display(false);
  Screen screen;
  KeyQueue queue;
  const Clock::time_point deadline = display.Now() + milliseconds(5);
  display.AwaitKey(screen, queue, deadline);
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(display.Now(), deadline);
}

// Enter and Esc in one read, or an Esc that comes while the computation
// that Enter starts begins: the computation's first poll must find the Esc,
// although a terminal's lone Esc waits for the rest of a sequence.
TEST(AnsiHostTest, AnEscTypedAheadOfAComputationIsThereAtItsFirstPoll) {
  const struct {
    const char* name;
    const char* with_enter;     // the read that ends the key wait
    const char* after_the_wait; // arrives once the wait has ended
  } cases[] = {
      {"in the same read as Enter", "\r\x1b", ""},
      {"just after the wait", "\r", "\x1b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDisplay display(false);
    display.Arrive(c.with_enter);
    Screen screen;
    KeyQueue queue;
    display.AwaitKey(screen, queue, std::nullopt);
    EXPECT_EQ(Characters(queue), "\r");
    queue.clear();
    if (*c.after_the_wait != '\0') display.Arrive(c.after_the_wait);
    display.CollectKeys(screen, queue);
    EXPECT_EQ(Characters(queue), std::string(1, kEsc));
  }
}

// While the program computes, what is typed is taken at most once an input
// interval (here 1 ms), however often the console collects.
TEST(AnsiHostTest, AComputationTakesTypedBytesOnceAnInputInterval) {
  FakeDisplay display(false);
  Screen screen;
  KeyQueue queue;
  display.Arrive("a");
  display.CollectKeys(screen, queue);
  EXPECT_EQ(Characters(queue), "a");
  display.Arrive("b");
  display.Step(milliseconds(1) - Clock::duration(1));
  display.CollectKeys(screen, queue);
  EXPECT_EQ(Characters(queue), "a");
  display.Step(Clock::duration(1));
  display.CollectKeys(screen, queue);
  EXPECT_EQ(Characters(queue), "ab");
}

// While the program computes, a changed screen goes out at most once a frame
// interval, and not at all while a shown frame is held.
TEST(AnsiHostTest, AComputationsFramesArePacedAndWaitOutAHold) {
  FakeDisplay display(false);
  Screen screen;
  KeyQueue queue;
  display.PresentAndHold(screen, milliseconds(100));
  ASSERT_EQ(display.writes().size(), 1u);
  const struct {
    milliseconds step;   // the clock moves on by this much
    bool frame;          // and then a collection sends a frame
  } collections[] = {
      {milliseconds(50), false},  // held
      {milliseconds(49), false},  // held until 100 ms after the frame
      {milliseconds(1), true},
      {milliseconds(16), false},  // 16 ms after the last frame
      {milliseconds(1), true},    // 17 ms after it
  };
  std::size_t frames = 1;
  char changed = 'a';
  for (const auto& c : collections) {
    SCOPED_TRACE(testing::Message() << frames << " frames, then " << c.step.count() << " ms");
    screen.At(1, 1) = Cell{static_cast<std::uint8_t>(changed++), kLightGreyOnBlack};
    display.Step(c.step);
    display.CollectKeys(screen, queue);
    if (c.frame) ++frames;
    EXPECT_EQ(display.writes().size(), frames);
  }
  // A key wait shows its screen at once and ends a hold.
  display.PresentAndHold(screen, std::chrono::hours(1));
  screen.At(1, 1) = Cell{'y', kLightGreyOnBlack};
  display.Arrive("k");
  display.AwaitKey(screen, queue, std::nullopt);
  EXPECT_EQ(display.writes().size(), frames + 1);
  screen.At(1, 1) = Cell{'z', kLightGreyOnBlack};
  display.Step(milliseconds(17));
  display.CollectKeys(screen, queue);
  EXPECT_EQ(display.writes().size(), frames + 2);
}

// On a link slower than the frames, a frame of a computation or of a wait
// with a deadline (an animation's) goes out only once the link has shown
// the last one, and a key wait's frame at once, with every change the
// frames left out. The display is asked once a frame's turn, not at every
// collection.
TEST(AnsiHostTest, OnASlowLinkAFrameWaitsUntilTheLastHasGoneOut) {
  FakeDisplay display(false);
  display.CarryAt(1200);
  Screen screen;
  KeyQueue queue;
  constexpr int kMilliseconds = 1000;
  constexpr int kPauses = 30;
  // The whole screen drawn, and shown.
  display.PresentAndHold(screen, Clock::duration::zero());
  display.Step(std::chrono::seconds(3));
  for (int ms = 0; ms < kMilliseconds; ++ms) {
    screen.FillRow(1 + ms % kLastScrollingRow, Cell{static_cast<std::uint8_t>('a' + ms % 26),
                                                    kLightGreyOnBlack});
    display.Step(milliseconds(1));
    display.CollectKeys(screen, queue);
  }
  const std::size_t before_pauses = display.writes().size();
  for (int pause = 0; pause < kPauses; ++pause) {
    screen.FillRow(1 + pause % kLastScrollingRow, Cell{'#', kLightGreyOnBlack});
    display.AwaitKey(screen, queue, display.Now() + milliseconds(33));
  }
  const std::size_t frames = display.writes().size();
  ASSERT_GT(frames, 2u);
  const auto sent_onto_a_busy_link =
      std::count_if(display.held_at_writes().begin() + 1, display.held_at_writes().end(),
                    [](std::size_t held) { return held > 0; });
  EXPECT_EQ(sent_onto_a_busy_link, 0) << "of " << frames << " frames";
  EXPECT_LE(display.queries(), kMilliseconds / 17 + 1 + kPauses);

  // Just after a frame went out, the link still holds it: a key wait's
  // frame goes out all the same, with the screen as it is now.
  while (display.writes().size() == frames || display.Held() == 0) {
    display.Step(milliseconds(1));
    screen.At(25, 1) = Cell{static_cast<std::uint8_t>('a' + display.writes().size() % 26),
                            kLightGreyOnBlack};
    display.CollectKeys(screen, queue);
  }
  screen.At(25, 80) = Cell{'M', kLightGreyOnBlack};
  display.Arrive("k");
  const std::size_t before = display.writes().size();
  display.AwaitKey(screen, queue, std::nullopt);
  ASSERT_EQ(display.writes().size(), before + 1);
  EXPECT_GT(display.held_at_writes().back(), 0u);
  EXPECT_NE(display.writes().back().find('M'), std::string::npos);
  // The rows that the pauses changed went out in some later frame, although
  // most pauses' frames were left out.
  std::string after_pauses;
  for (std::size_t frame = before_pauses; frame < display.writes().size(); ++frame) {
    after_pauses += display.writes()[frame];
  }
  EXPECT_EQ(std::count(after_pauses.begin(), after_pauses.end(), '#'), 24 * kColumns);
}

// Changes one row a collection for `duration` of a computation, a
// millisecond at a time.
void Compute(FakeDisplay& display, Screen& screen, milliseconds duration) {
  KeyQueue queue;
  for (int ms = 0; ms < duration.count(); ++ms) {
    screen.FillRow(1 + ms % kLastScrollingRow,
                   Cell{static_cast<std::uint8_t>('a' + ms % 26), kLightGreyOnBlack});
    display.Step(milliseconds(1));
    display.CollectKeys(screen, queue);
  }
}

// `pauses` waits of 33 ms, as the bands make, each after a changed row.
void Animate(FakeDisplay& display, Screen& screen, int pauses) {
  KeyQueue queue;
  for (int pause = 0; pause < pauses; ++pause) {
    screen.FillRow(1 + pause % kLastScrollingRow,
                   Cell{static_cast<std::uint8_t>('A' + pause % 26), kLightGreyOnBlack});
    display.AwaitKey(screen, queue, display.Now() + milliseconds(33));
  }
}

// A slow link whose display answers status requests, but whose kernel
// does not count the queue (a pseudo-terminal): once an answer has come
// late, every frame of a computation or an animation asks, and none goes
// out while the answer is on its way; a key wait's frame goes out at once,
// and asks nothing.
TEST(AnsiHostTest, OnASlowLinkThatAnswersNoFrameGoesOutBeforeTheAnswer) {
  FakeDisplay display(false, true);
  display.CarryAt(1200, false);
  display.AnswerStatus();
  Screen screen;
  display.PresentAndHold(screen, Clock::duration::zero());
  // A pause while the whole screen is shown; the answers are read as they
  // come.
  KeyQueue none;
  display.AwaitKey(screen, none, display.Now() + std::chrono::seconds(3));
  Animate(display, screen, 60);
  Compute(display, screen, milliseconds(1000));
  Animate(display, screen, 60);
  const std::size_t frames = display.writes().size();
  ASSERT_GT(frames, 6u);
  // The first request goes ahead of the whole screen; the answer to the
  // request after it comes late: from then on each frame asks and goes out
  // only after the last answer, onto an empty link.
  const auto& busy = display.held_at_writes();
  EXPECT_EQ(std::count_if(busy.begin() + 1, busy.end(), [](std::size_t held) { return held > 0; }),
            0)
      << "of " << frames << " frames";
  const auto& due = display.answer_due_at_writes();
  EXPECT_EQ(std::count(due.begin(), due.end(), true), 0);
  EXPECT_EQ(display.requests(), static_cast<int>(frames));

  // Just after a frame and its request: a key wait's frame goes out at
  // once, with no request of its own.
  Compute(display, screen, milliseconds(1));
  while (display.answer_due_at_writes().size() == frames) Compute(display, screen, milliseconds(1));
  KeyQueue queue;
  display.Step(milliseconds(1));
  screen.At(25, 80) = Cell{'M', kLightGreyOnBlack};
  display.Arrive("k");
  const std::size_t before = display.writes().size();
  const int requests = display.requests();
  display.AwaitKey(screen, queue, std::nullopt);
  ASSERT_EQ(display.writes().size(), before + 1);
  EXPECT_GT(display.held_at_writes().back(), 0u);
  EXPECT_NE(display.writes().back().find('M'), std::string::npos);
  EXPECT_EQ(display.requests(), requests);
}

// On a fast link the display is asked at most once a second, and the
// frames go out as without asking; a display that never answers is asked
// twice (its first request and one more once that is given up) and gets
// the frames of one that is never asked.
TEST(AnsiHostTest, AFastOrSilentDisplayGetsItsFramesAsIfNeverAsked) {
  FakeDisplay unasked(false);
  FakeDisplay answering(false, true);
  answering.AnswerStatus();
  FakeDisplay silent(false, true);
  int requests_of[3] = {};
  int index = 0;
  std::size_t frames = 0;
  for (FakeDisplay* display : {&unasked, &answering, &silent}) {
    Screen screen;
    display->PresentAndHold(screen, Clock::duration::zero());
    Compute(*display, screen, milliseconds(5000));
    Animate(*display, screen, 150);
    requests_of[index++] = display->requests();
    if (display == &unasked) frames = display->writes().size();
    EXPECT_EQ(display->writes().size(), frames) << index;
  }
  EXPECT_EQ(requests_of[0], 0);
  EXPECT_GE(requests_of[1], 9);
  EXPECT_LE(requests_of[1], 11);
  EXPECT_EQ(requests_of[2], 2);
}

TEST(AnsiHostTest, AFrameThatDidNotArriveIsDrawnWholeNextTime) {
  FakeDisplay display(false);
  Screen screen;
  display.PresentAndHold(screen, Clock::duration::zero());
  ASSERT_EQ(display.writes().size(), 1u);
  const std::string whole = display.writes()[0];
  ASSERT_EQ(whole.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u) << "a first frame draws everything";

  // Unchanged and shown: nothing to send.
  display.PresentAndHold(screen, Clock::duration::zero());
  EXPECT_EQ(display.writes().size(), 1u);

  // A changed cell whose frame fails: the next frame draws every cell.
  screen.At(3, 5) = Cell{'x', kLightGreyOnBlack};
  display.FailNextWrite();
  display.PresentAndHold(screen, Clock::duration::zero());
  display.PresentAndHold(screen, Clock::duration::zero());
  ASSERT_EQ(display.writes().size(), 3u);
  EXPECT_EQ(display.writes()[2].rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_GT(display.writes()[2].size(), whole.size() / 2);
  EXPECT_NE(display.writes()[2].find('x'), std::string::npos);
}

}  // namespace

}  // namespace quantoramics
