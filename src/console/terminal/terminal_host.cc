#include "console/terminal/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/ansi/screen_text.h"
#include "console/terminal/output_queue.h"
#include "console/size_notice.h"
#include "arithmetic/error_code.h"

namespace quantoramics {

namespace {

// How often a computing program looks for typed bytes.
constexpr auto kReadInterval = std::chrono::milliseconds(1);

// What the terminal's entry says it can do, and the status request, which
// every terminal of the ANSI kind answers; one that does not is asked once.
AnsiCapabilities TerminalCapabilities(AnsiCapabilities capabilities) {
  capabilities.answers_status = true;
  return capabilities;
}

// How long the start of a possible status answer waits for the rest while
// one is on its way: about 100 ms, or the time of four bytes on a line so
// slow that they take longer.
std::chrono::milliseconds AnswerWait() {
  constexpr std::chrono::milliseconds kAnswerWait(100);
  constexpr struct {
    speed_t speed;
    int baud;
  } kSlowLines[] = {{B50, 50},   {B75, 75},   {B110, 110}, {B134, 134},
                    {B150, 150}, {B200, 200}, {B300, 300}};
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return kAnswerWait;
  const speed_t speed = cfgetospeed(&mode);
  for (const auto& line : kSlowLines) {
    // Ten bits a byte: a start bit, eight, and a stop bit.
    const std::chrono::milliseconds four_bytes(4 * 10 * 1000 / line.baud);
    if (line.speed == speed) return std::max(kAnswerWait, four_bytes);
  }
  return kAnswerWait;
}

}  // namespace

TerminalHost::TerminalHost(const TerminalTraits& traits)
    : AnsiHost(TerminalCapabilities(traits.ansi),
               {.pace = {.interval = kReadInterval}, .whole_keys = false, .answer_wait = AnswerWait()}),
      traits_(traits),
      session_(traits_) {
  ReadWindowSize();
}

std::string_view TerminalHost::Read(std::optional<std::chrono::milliseconds> timeout) {
  // Keys that a stop read while it waited for status answers come first.
  if (const std::size_t held = TerminalSession::TakeHeldInput(buffer_, sizeof buffer_); held > 0) {
    return std::string_view(buffer_, held);
  }
  // A signal (a resize, a resume) ends the wait early, also one that came
  // just before it through the session's wake descriptor; the host then
  // shows its screen again.
  pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {TerminalSession::WakeDescriptor(), POLLIN, 0}};
  const int timeout_ms = timeout ? static_cast<int>(timeout->count()) : -1;
  if (poll(waits, 2, timeout_ms) <= 0) return {};
  if (waits[1].revents != 0) {
    TerminalSession::DrainWake();
    TakeResumed();
  }
  const bool hung_up = (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  if ((waits[0].revents & POLLIN) == 0 && !hung_up) return {};
  for (;;) {
    const ssize_t count = TerminalSession::ReadInput(buffer_, sizeof buffer_);
    if (count < 0 && errno == EINTR) continue;
    if (count > 0) return std::string_view(buffer_, static_cast<std::size_t>(count));
    // The terminal went away without a hangup signal (its other end was
    // closed): nothing more can be typed, so the program ends as after a
    // hangup instead of waiting on a dead terminal.
    if (hung_up || (count < 0 && errno == EIO)) throw ProgramEnd{128 + SIGHUP};
    return {};
  }
}

bool TerminalHost::Write(std::string_view bytes) { return TerminalSession::Write(bytes); }

// The session's clock, the one the terminal's side reads, also in its
// signal handlers: a host's time points are compared only with each other.
Clock::time_point TerminalHost::Now() {
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
      std::chrono::nanoseconds(TerminalSession::MonotonicNanoseconds())));
}

std::optional<std::size_t> TerminalHost::QueuedOutput() { return QueuedOutputBytes(STDOUT_FILENO); }

void TerminalHost::AnswersOnTheirWay(int answers, std::optional<Clock::time_point> due_by) {
  TerminalSession::ExpectAnswers(answers, due_by ? MillisecondsUntil(*due_by, Now()) : 0);
}

void TerminalHost::TakeResumed() {
  if (!TerminalSession::TakeResumed()) return;
  // Forgotten at once, before a frame is weighed against them: their
  // answers may have gone to the program that had the terminal.
  ForgetStatusRequest();
  // The shell drew over the screen meanwhile, perhaps in a window of
  // another size.
  Redraw();
  ReadWindowSize();
}

bool TerminalHost::CanShowScreen() {
  TakeResumed();
  if (TerminalSession::TakeResized()) ReadWindowSize();
  return window_.ShowsScreen(
      [this](const std::vector<std::string>& lines) { return ShowSizeNotice(lines); });
}

// Any change of size redraws everything, since terminals rewrap or cut what
// they show when they are resized.
void TerminalHost::ReadWindowSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    if (window_.Resize(size.ws_col, size.ws_row)) Redraw();
  } else {
    window_.Resize(kColumns, kRows);  // no size known: assume the screen fits
  }
}

bool TerminalHost::ShowSizeNotice(const std::vector<std::string>& lines) {
  // Each row is placed on its own: auto-wrap is off.
  std::string text = "\x1b[0m\x1b[H\x1b[2J";
  int row = 1;
  for (const std::string& line : lines) {
    text += "\x1b[" + std::to_string(row++) + ";1H" + line;
  }
  Redraw();
  return Write(text);
}

void TerminalHost::Finish(const Screen& screen, int) {
  TerminalSession::Restore();
  // Without an alternate screen the program's screen is still there: its
  // rows are written again from the top, over a cleared terminal.
  const std::string clear = traits_.alternate_screen ? "" : "\x1b[H\x1b[2J";
  Write(clear + ScreenText(screen, traits_.ansi.utf8));
}

}  // namespace quantoramics
