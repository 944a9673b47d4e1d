/*
 * Every waiting call repeats Step until its condition holds or its time is up. A step waits a
 * moment, appends what the link may carry to read_, queues an answer for each request found there
 * and sends the answers that are due. read_ is never shortened, so offsets into it stay valid. All
 * of it runs on the caller's thread, and the run's own reading calls must not be mixed in, since
 * they would take bytes that then never reach read_.
 */
#include "support/link_model.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "support/terminal_screen_model.h"

namespace quantoramics {

namespace {

using std::chrono::milliseconds;

constexpr std::string_view kRequest = "\x1b[5n";
constexpr std::string_view kAnswer = "\x1b[0n";
// A slow link is read this often, each time what it carried since.
constexpr milliseconds kSlowStep(10);

}  // namespace

LinkModel::LinkModel(PseudoTerminalRun& run, const LinkOptions& options)
    : run_(run), options_(options), last_read_(Clock::now()) {
  // O_NOCTTY keeps the test process from acquiring this terminal as its own. While the descriptor
  // is open the terminal outlives the program, so its input can still be counted.
  terminal_ = open(ptsname(run_.controller()), O_RDWR | O_NOCTTY | O_NONBLOCK);
}

LinkModel::~LinkModel() {
  if (terminal_ >= 0) close(terminal_);
}

void LinkModel::RunFor(milliseconds duration) {
  const Clock::time_point end = Clock::now() + duration;
  while (Clock::now() < end) Step();
}

bool LinkModel::RunUntil(std::string_view text, std::size_t from, milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  for (;;) {
    // The search covers everything from `from` on, so a text split between two reads is found. It
    // comes before the time check: text already read succeeds even with a limit of zero.
    if (read_.size() >= from && read_.find(text, from) != std::string::npos) return true;
    if (Clock::now() >= end) return false;
    Step();
  }
}

bool LinkModel::RunUntilShown(std::string_view text, milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  std::size_t looked_at = 0;
  for (;;) {
    if (read_.size() != looked_at) {
      looked_at = read_.size();
      // The screen is rebuilt from the first byte each time, but only when something new was read.
      ScreenModel screen;
      screen.Feed(read_);
      if (screen.Shows(text)) return true;
    }
    if (Clock::now() >= end) return false;
    Step();
  }
}

std::optional<int> LinkModel::RunUntilEnd(milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  for (;;) {
    // The run is asked without reading and without waiting: the link must keep moving, or a
    // program blocked on a full terminal would never end.
    if (const std::optional<int> status = run_.WaitForEndWithoutReading(milliseconds(0))) {
      return status;
    }
    if (Clock::now() >= end) return std::nullopt;
    Step();
  }
}

std::size_t LinkModel::LeftInTheInput(milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  // Quiet for a round trip and a step: nothing more to read, no answer to
  // send.
  Clock::time_point quiet_since = Clock::now();
  while (Clock::now() < end) {
    const std::size_t before = read_.size();
    Step();
    // An answer still queued counts as activity, because its bytes may yet arrive in the input
    // that is counted below.
    if (read_.size() != before || !answers_.empty()) quiet_since = Clock::now();
    // With a round trip of 100 ms, the link must be quiet for more than 150 ms.
    if (Clock::now() - quiet_since > options_.round_trip + 5 * kSlowStep) break;
  }
  // In its own line mode the terminal counts only whole lines as waiting:
  // without it, every byte.
  termios mode{};
  if (terminal_ < 0 || tcgetattr(terminal_, &mode) != 0) return 0;
  termios bytes = mode;
  bytes.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  tcsetattr(terminal_, TCSANOW, &bytes);
  int waiting = 0;
  const bool asked = ioctl(terminal_, FIONREAD, &waiting) == 0;
  tcsetattr(terminal_, TCSANOW, &mode);
  return asked ? static_cast<std::size_t>(waiting) : 0;
}

bool LinkModel::Type(std::string_view keys) {
  // Once part of an answer is out, keys sent now would split its escape sequence. They are held
  // until its last byte has gone, and true then means held, not yet sent. An answer not yet begun
  // holds nothing back.
  if (!answers_.empty() && answers_.front().sent > 0) {
    typed_after_answer_ += keys;
    return true;
  }
  return run_.Send(keys);
}

void LinkModel::Step() {
  // A slow link sleeps a fixed step because its allowance grows with time; polling would return at
  // once while bytes wait. Reading comes before sending, so a round trip of zero is answered in
  // the same step.
  if (options_.bytes_per_second > 0) {
    std::this_thread::sleep_for(kSlowStep);
  } else {
    pollfd input{run_.controller(), POLLIN, 0};
    poll(&input, 1, 1);
  }
  ReadNow();
  SendAnswers();
}

void LinkModel::ReadNow() {
  const Clock::time_point now = Clock::now();
  std::size_t most = 65536;
  if (options_.bytes_per_second > 0) {
    // What the link carried since the last read, at most two steps' worth.
    const auto elapsed = std::min<Clock::duration>(now - last_read_, 2 * kSlowStep);
    // At 9600 bytes a second, 10 ms allow 96 bytes. After a pause of a second the cap of 20 ms
    // allows 192, not a burst of 9600.
    most = static_cast<std::size_t>(
        std::chrono::duration<double>(elapsed).count() * options_.bytes_per_second);
    // last_read_ stays as it was, so the time adds up: at 60 bytes a second, 10 ms give no whole
    // byte, but 20 ms give one.
    if (most == 0) return;
  }
  last_read_ = now;
  std::string piece(most, '\0');
  const ssize_t count = ::read(run_.controller(), piece.data(), piece.size());
  if (count <= 0) return;
  read_.append(piece, 0, static_cast<std::size_t>(count));
  ++reads_;
  for (std::size_t at = read_.find(kRequest, unanswered_from_); at != std::string::npos;
       at = read_.find(kRequest, unanswered_from_)) {
    // The search moves on before the answer is decided, so a lost or unanswered request is not
    // found again.
    unanswered_from_ = at + kRequest.size();
    if (lose_next_) {
      lose_next_ = false;
    } else if (options_.answers) {
      answers_.push_back({.at = now + options_.round_trip});
    }
  }
  // A request may be cut off at the end of what was read.
  if (read_.size() >= kRequest.size()) {
    // The last three bytes are searched again: after 10 bytes the search resumes at 7. The maximum
    // keeps it from going back into a request already handled.
    unanswered_from_ = std::max(unanswered_from_, read_.size() - kRequest.size() + 1);
  }
}

void LinkModel::SendAnswers() {
  const Clock::time_point now = Clock::now();
  while (!answers_.empty() && answers_.front().at <= now) {
    Answer& answer = answers_.front();
    if (options_.answer_byte_gap == milliseconds(0)) {
      run_.Send(kAnswer);
      answers_.pop_front();
      continue;
    }
    run_.Send(kAnswer.substr(answer.sent, 1));
    // With a gap of 20 ms, the four bytes of an answer take at least 60 ms from first to last.
    // Held keys follow the last byte, ahead of the next answer.
    if (++answer.sent == kAnswer.size()) {
      answers_.pop_front();
      if (!typed_after_answer_.empty()) {
        run_.Send(typed_after_answer_);
        typed_after_answer_.clear();
      }
      // The next answer's bytes follow after the gap too.
      if (!answers_.empty()) {
        answers_.front().at = std::max(answers_.front().at, now + options_.answer_byte_gap);
      }
    } else {
      answer.at = now + options_.answer_byte_gap;
      return;
    }
  }
}

}  // namespace quantoramics
