// The built program over a link that carries 1200 bytes a second: its
// reader takes 12 bytes every 10 ms. H's bands make frames faster than that;
// sent as they come, they pile up in the terminal, and a key pressed during
// the bands shows the menu only behind all of them, many seconds later. A
// computing frame must wait until the last one has gone out, so that ahead
// of the menu there is at most about one frame.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "support/pseudo_terminal.h"
#include "support/terminal_screen_model.h"

namespace quantoramics {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char kMenuText[] = "Hit letter of choice";
// 1200 bytes a second.
constexpr std::size_t kPiece = 12;
constexpr milliseconds kPause(10);
// The most that one frame of the bands can take on this terminal: every
// cell of the screen, each row in one colour, is under 4 KB.
constexpr std::size_t kLargestFrame = 4096;

// Whether this system's pseudo-terminals count the bytes that their reader
// has not read yet: a fresh one is written to, not read, and asked.
bool PseudoTerminalsCountTheirQueue() {
#ifdef TIOCOUTQ
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  if (controller < 0) return false;
  bool counted = false;
  if (grantpt(controller) == 0 && unlockpt(controller) == 0) {
    const int terminal = open(ptsname(controller), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (terminal >= 0) {
      const char bytes[64] = {};
      int queued = 0;
      counted = write(terminal, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes) &&
                ioctl(terminal, TIOCOUTQ, &queued) == 0 && queued > 0;
      close(terminal);
    }
  }
  close(controller);
  return counted;
#else
  return false;
#endif
}

// The count of bytes the reader has read, kept in a file of its own for the
// program's side to map (counted_output_queue.cc); removed when destroyed.
class ReadCountFile {
 public:
  ReadCountFile() {
    path_ = (std::filesystem::temp_directory_path() / "quantoramics-read-count-XXXXXX").string();
    const int file = mkstemp(path_.data());
    if (file < 0) return;
    if (ftruncate(file, sizeof(std::uint64_t)) == 0) {
      void* map = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
      if (map != MAP_FAILED) count_ = static_cast<std::uint64_t*>(map);
    }
    close(file);
  }
  ~ReadCountFile() {
    if (count_ != nullptr) munmap(count_, sizeof(std::uint64_t));
    unlink(path_.c_str());
  }
  ReadCountFile(const ReadCountFile&) = delete;
  ReadCountFile& operator=(const ReadCountFile&) = delete;

  bool ready() const { return count_ != nullptr; }
  const std::string& path() const { return path_; }
  void Set(std::size_t bytes) { __atomic_store_n(count_, bytes, __ATOMIC_RELAXED); }

 private:
  std::string path_;
  std::uint64_t* count_ = nullptr;
};

// Reads the program's terminal as the slow link does, keeping what it read
// apart from what `run` read before, and keeps `count` (when there is one)
// at everything read from the terminal. When `answers`, it answers each
// status request it reads, as a terminal does.
class SlowReader {
 public:
  SlowReader(PseudoTerminalRun& run, ReadCountFile* count, bool answers)
      : run_(run), count_(count), answers_(answers) {
    Counted();
  }

  // Reads for `duration`.
  void ReadFor(milliseconds duration) {
    const Clock::time_point end = Clock::now() + duration;
    while (Clock::now() < end) ReadPiece();
  }
  // Reads until the terminal shows `text` (a frame sends only the cells
  // that changed, so the text need not come in one piece), at most `most`
  // bytes more than it has read now, or for `limit`; how many bytes it read
  // until then (to within about 100 ms of reading), or nothing.
  std::optional<std::size_t> ReadUntilShown(std::string_view text, std::size_t most,
                                            milliseconds limit) {
    const std::size_t from = read_.size();
    const Clock::time_point end = Clock::now() + limit;
    for (int piece = 1;; ++piece) {
      if (piece % 10 == 0 && Shown().Shows(text)) return read_.size() - from;
      if (read_.size() > from + most || Clock::now() >= end) return std::nullopt;
      ReadPiece();
    }
  }
  // What the terminal shows after every byte the program wrote so far.
  ScreenModel Shown() const {
    ScreenModel screen;
    screen.Feed(run_.output() + read_);
    return screen;
  }

 private:
  void ReadPiece() {
    std::this_thread::sleep_for(kPause);
    char piece[kPiece];
    const ssize_t count = ::read(run_.controller(), piece, sizeof piece);
    if (count > 0) read_.append(piece, static_cast<std::size_t>(count));
    Counted();
    if (answers_) Answer();
  }
  // Answers the requests read since the last call; one may span two pieces.
  void Answer() {
    constexpr std::string_view kRequest = "\x1b[5n";
    for (std::size_t at = read_.find(kRequest, unanswered_from_); at != std::string::npos;
         at = read_.find(kRequest, unanswered_from_)) {
      unanswered_from_ = at + kRequest.size();
      run_.Send("\x1b[0n");
    }
    if (read_.size() >= kRequest.size() && read_.size() - kRequest.size() + 1 > unanswered_from_) {
      unanswered_from_ = read_.size() - kRequest.size() + 1;
    }
  }
  void Counted() {
    if (count_ != nullptr) count_->Set(run_.written() + read_.size());
  }

  PseudoTerminalRun& run_;
  ReadCountFile* count_;
  bool answers_;
  std::string read_;
  std::size_t unanswered_from_ = 0;  // where a request not yet answered may begin
};

// Answers the status requests in `output` after the first `answered`, as
// a terminal at full speed does; how many it has answered in all.
std::size_t AnswerRequests(PseudoTerminalRun& run, std::size_t answered) {
  constexpr std::string_view kRequest = "\x1b[5n";
  std::size_t requests = 0;
  for (std::size_t at = run.output().find(kRequest); at != std::string::npos;
       at = run.output().find(kRequest, at + kRequest.size())) {
    if (++requests > answered) run.Send("\x1b[0n");
  }
  return requests;
}

// The program on `options`' terminal: the bands run for each of `bands`
// behind a slow link (whose reader answers status requests when
// `answers`), and then a key must show the menu behind at most the frame
// on its way.
void ExpectTheMenuBehindAtMostOneFrame(const PseudoTerminalOptions& options, ReadCountFile* count,
                                       bool answers, std::initializer_list<milliseconds> bands) {
  for (const milliseconds band_time : bands) {
    const std::string name = options.environment.front().second.value_or("") + ", " +
                             std::to_string(band_time.count()) + " ms of bands";
    SCOPED_TRACE(name);
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, options);
    ASSERT_TRUE(run.started());
    // At full speed: the menu, drawn on a cleared terminal, shows what a
    // menu costs on any link, and H's first screen waits for a key.
    ASSERT_TRUE(run.ReadUntil(kMenuText));
    const std::size_t menu_bytes = run.output().find(kMenuText) + std::strlen(kMenuText);
    run.ReadFor(milliseconds(200));
    std::size_t answered = answers ? AnswerRequests(run, 0) : 0;
    ScreenModel menu;
    menu.Feed(run.output());
    ASSERT_TRUE(run.Send("h"));
    run.ReadFor(milliseconds(300));
    if (answers) answered = AnswerRequests(run, answered);

    SlowReader link(run, count, answers);
    ASSERT_TRUE(run.Send(" "));
    link.ReadFor(band_time);
    const Clock::time_point key = Clock::now();
    ASSERT_TRUE(run.Send("x"));
    // Ahead of the menu: at most the rest of the frame on its way.
    const std::size_t most = kLargestFrame + menu_bytes;
    const std::optional<std::size_t> ahead =
        link.ReadUntilShown(kMenuText, most, std::chrono::seconds(30));
    ASSERT_TRUE(ahead.has_value()) << "no menu within " << most << " bytes after the key (the "
                                   << "menu takes " << menu_bytes << "): frames queued ahead of it";
    // For the record, not a test: how long the menu took here.
    testing::Test::RecordProperty(name + ": bytes from the key to the menu",
                                  static_cast<int>(*ahead));
    testing::Test::RecordProperty(
        name + ": ms from the key to the menu",
        static_cast<int>(std::chrono::duration_cast<milliseconds>(Clock::now() - key).count()));
    // The frames left out lost nothing: once all has arrived, every cell
    // of the menu is right.
    link.ReadFor(std::chrono::seconds(2));
    const ScreenModel shown = link.Shown();
    EXPECT_EQ(shown.Differences(menu), 0) << "row 1: " << shown.RowText(1);
  }
}

TEST(SlowLinkTest, AKeyDuringTheBandsShowsTheMenuBehindAtMostAboutOneFrame) {
  PseudoTerminalOptions options;
  // The reader answers nothing: the kernel's count alone paces the frames.
  options.answers_status = false;
  // Without erasing in the background colour every cell is written: the
  // largest frames.
  options.environment = {{"TERM", "screen-256color"}, {"LC_ALL", "C.UTF-8"}};
  std::optional<ReadCountFile> count;
  if (!PseudoTerminalsCountTheirQueue()) {
#ifdef QUANTORAMICS_COUNTED_OUTPUT_QUEUE
    count.emplace();
    ASSERT_TRUE(count->ready());
    options.environment.push_back({"LD_PRELOAD", QUANTORAMICS_COUNTED_OUTPUT_QUEUE});
    options.environment.push_back({"QUANTORAMICS_READ_COUNT_FILE", count->path()});
    // A sanitized program wants its runtime first among its libraries;
    // the preload comes before it, as meant.
    const char* sanitizer = getenv("ASAN_OPTIONS");
    std::string sanitizer_options = sanitizer != nullptr && *sanitizer != '\0' ? sanitizer : "";
    if (!sanitizer_options.empty()) sanitizer_options += ':';
    options.environment.push_back({"ASAN_OPTIONS", sanitizer_options + "verify_asan_link_order=0"});
#else
    GTEST_SKIP() << "this system's pseudo-terminals do not count what their reader has not "
                    "read, and no preload here counts it for them";
#endif
  }
  // H's first screen, drawn whole, is still on its way after 1 s: no frame
  // of the bands has gone out yet.
  ExpectTheMenuBehindAtMostOneFrame(options, count ? &*count : nullptr, false,
                                    {milliseconds(1000), milliseconds(3000)});
}

// On a pseudo-terminal that does not count its queue, the terminal's answer
// tells: a reader that answers each status request gets the menu behind at
// most about one frame, on the terminals with the smallest frames and the
// largest.
TEST(SlowLinkTest, ATerminalThatAnswersGetsTheMenuBehindAtMostAboutOneFrame) {
  for (const char* terminal : {"xterm-256color", "screen-256color"}) {
    SCOPED_TRACE(terminal);
    PseudoTerminalOptions options;
    options.answers_status = false;  // answered here, as the link carries them
    options.environment = {{"TERM", terminal}, {"LC_ALL", "C.UTF-8"}};
    ExpectTheMenuBehindAtMostOneFrame(options, nullptr, true,
                                      {milliseconds(1000), milliseconds(3000)});
  }
}

}  // namespace

}  // namespace quantoramics
