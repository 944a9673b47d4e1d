#include "console/terminal/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/ansi/glyph_table.h"
#include "console/terminal/size_notice.h"
#include "arithmetic/error_code.h"

namespace quantoramics {

namespace {

using std::chrono::milliseconds;

// How often a computing program looks for typed bytes.
constexpr auto kReadInterval = milliseconds(1);

}  // namespace

TerminalHost::TerminalHost(const TerminalTraits& traits)
    : traits_(traits),
      session_(traits_),
      frame_(traits_.ansi),
      decoder_(traits_.ansi.utf8),
      pacing_{} {
  WindowFits();
}

void TerminalHost::CollectKeys(const Screen& screen, KeyQueue& queue) {
  const Clock::time_point now = Clock::now();
  if (now - last_read_ < kReadInterval) return;
  last_read_ = now;
  ReadInput(queue, 0);
  if (pacing_.Due(now)) Present(screen);
}

void TerminalHost::PresentAndHold(const Screen& screen, Clock::duration hold) {
  Present(screen);
  pacing_.Hold(hold);
}

void TerminalHost::AwaitKey(const Screen& screen, KeyQueue& queue) {
  Wait(screen, queue, std::nullopt);
}

void TerminalHost::AwaitKeyUntil(const Screen& screen, KeyQueue& queue,
                                 Clock::time_point deadline) {
  Wait(screen, queue, deadline);
}

void TerminalHost::Bell() { TerminalSession::Write("\a"); }

void TerminalHost::Wait(const Screen& screen, KeyQueue& queue,
                        std::optional<Clock::time_point> deadline) {
  pacing_.Release();  // a key wait shows its screen at once
  ReadInput(queue, 0);
  for (;;) {
    Present(screen);
    if (!queue.empty()) return;
    const Clock::time_point now = Clock::now();
    if (deadline && now >= *deadline) return;
    int timeout = deadline ? MillisecondsUntil(*deadline, now) : -1;
    if (decoder_.pending()) {
      const int escape = MillisecondsUntil(last_byte_ + decoder_.ExpiryWait(), now);
      timeout = timeout < 0 ? escape : std::min(timeout, escape);
    }
    ReadInput(queue, timeout);
  }
}

void TerminalHost::ReadInput(KeyQueue& queue, int timeout_ms) {
  // A signal (a resize, a resume) ends the wait early, also one that came
  // just before it through the session's wake descriptor; the caller
  // redraws.
  pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {TerminalSession::WakeDescriptor(), POLLIN, 0}};
  if (poll(waits, 2, timeout_ms) <= 0) waits[0].revents = 0;
  if (waits[1].revents != 0) TerminalSession::DrainWake();
  const pollfd& input = waits[0];
  const bool hung_up = (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  if ((input.revents & POLLIN) == 0 && !hung_up && !decoder_.pending()) return;
  char buffer[256];
  for (;;) {
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // The terminal went away without a hangup signal (its other end was
      // closed): nothing more can be typed, so the program ends as after a
      // hangup instead of waiting on a dead terminal.
      if (hung_up || (count < 0 && errno == EIO)) throw ProgramEnd{128 + SIGHUP};
      break;
    }
    last_byte_ = Clock::now();
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(count)), queue);
    if (static_cast<std::size_t>(count) < sizeof buffer) break;
  }
  if (decoder_.pending() && Clock::now() - last_byte_ >= decoder_.ExpiryWait()) decoder_.Expire(queue);
}

void TerminalHost::Present(const Screen& screen) {
  pacing_.Sent(Clock::now());
  const bool resumed = TerminalSession::TakeResumed();
  if (resumed) frame_.Invalidate();
  if ((TerminalSession::TakeResized() || resumed) && !WindowFits()) notice_shown_ = false;
  if (width_ < kColumns || height_ < kRows) {
    if (!notice_shown_) ShowSizeNotice();
    return;
  }
  out_.clear();
  frame_.AppendFrame(screen, out_);
  TerminalSession::Write(out_);
}

// Reads the window's size; false when it is smaller than the screen. Any
// change of size redraws everything, since terminals rewrap or cut what
// they show when they are resized.
bool TerminalHost::WindowFits() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    if (size.ws_col != width_ || size.ws_row != height_) frame_.Invalidate();
    width_ = size.ws_col;
    height_ = size.ws_row;
  } else {
    width_ = kColumns;  // no size known: assume the screen fits
    height_ = kRows;
  }
  return width_ >= kColumns && height_ >= kRows;
}

void TerminalHost::ShowSizeNotice() {
  // Each row is placed on its own: auto-wrap is off.
  std::string text = "\x1b[0m\x1b[H\x1b[2J";
  int row = 1;
  for (const std::string& line : SizeNoticeLines(width_, height_)) {
    text += "\x1b[" + std::to_string(row++) + ";1H" + line;
  }
  TerminalSession::Write(text);
  frame_.Invalidate();
  notice_shown_ = true;
}

void TerminalHost::Finish(const Screen& screen) {
  TerminalSession::Restore();
  int last = screen.cursor_row;
  if (screen.cursor_column == 1 && screen.RowText(last).find_first_not_of(' ') == std::string::npos) {
    --last;
  }
  // Without an alternate screen the program's screen is still there: its
  // rows are written again from the top, over a cleared terminal.
  std::string text = traits_.alternate_screen ? "" : "\x1b[H\x1b[2J";
  for (int row = 1; row <= last; ++row) {
    std::string line;
    for (const Cell& cell : screen.Row(row)) {
      if (traits_.ansi.utf8) {
        line += GlyphUtf8(cell.character);
      } else {
        line += GlyphAscii(cell.character);
      }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\r\n";
  }
  TerminalSession::Write(text);
}

}  // namespace quantoramics
