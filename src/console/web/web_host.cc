#include "console/web/web_host.h"

#include <string>

#include "console/ansi/frame_writer.h"

// The page's imports; page_bridge.js states what each one does.
extern "C" {
void quantoramics_show(const char* bytes, int count);
void quantoramics_yield();
int quantoramics_input_pending();
void quantoramics_wait(int timeout_ms);
int quantoramics_take_input(char* buffer, int capacity);
void quantoramics_ended(int status);
}

namespace quantoramics {

namespace {

// The timeout of quantoramics_wait that sets no limit.
constexpr int kNoTimeLimit = -1;

// How often a computing program hands the thread to the page when nothing
// has been typed: about one frame of the page's, so that it draws the
// frames. Each turn (the stack unwound and rewound, the page's own work)
// costs the loop time, so there is no more than one turn a frame.
constexpr auto kTurnInterval = std::chrono::milliseconds(16);

// How often a computing program asks the page whether input waits for the
// thread, and so the longest a typed key waits before the program sees it
// where the browser can tell (elsewhere, a key waits for the next turn).
// Asking costs a call of the page, not a turn.
constexpr auto kInputCheckInterval = std::chrono::milliseconds(1);

// The page's clock is read through JavaScript, which costs a computing loop
// several percent at the terminal's rate of a read per 2048 polls; at this
// rate a read still comes every few tens of microseconds.
constexpr int kPagePollsPerClockRead = 16384;

// The terminal component is an xterm: 16 colours, UTF-8, and erasing that
// fills with the current background.
constexpr AnsiCapabilities kPageCapabilities{.colours = true,
                                             .reverse_video = true,
                                             .utf8 = true,
                                             .back_colour_erase = true,
                                             .erase_characters = true,
                                             .sixteen_colours = true};

// What the terminal program leaves at its end, drawn over the last frame:
// its cursor shown at the start of the row below the screen's last row of
// text, where the terminal's next output would go. A line end after row 25
// scrolls, as it does in a terminal.
std::string CursorAsLeftAtEnd(const Screen& screen) {
  const int last_row = screen.LastTextRow();
  const std::string place =
      last_row == 0 ? "\x1b[H" : "\x1b[" + std::to_string(last_row) + ";1H\r\n";
  return place + std::string(kShowCursor);
}

}  // namespace

// The page hands over each key's bytes in one piece, so a piece that ends
// in an unfinished sequence is not waiting for more: a lone Esc is the Esc
// key at once, with no wait for the rest of a sequence.
WebHost::WebHost()
    : AnsiHost(kPageCapabilities,
               {.pace = {.interval = kInputCheckInterval, .polls_per_collect = kPagePollsPerClockRead},
                .whole_keys = true}) {}

std::string_view WebHost::Read(std::optional<std::chrono::milliseconds> timeout) {
  if (!timeout || timeout->count() > 0) {
    quantoramics_wait(timeout ? static_cast<int>(timeout->count()) : kNoTimeLimit);
  }
  const int count = quantoramics_take_input(buffer_.data(), static_cast<int>(buffer_.size()));
  if (count <= 0) return {};
  return std::string_view(buffer_.data(), static_cast<std::size_t>(count));
}

bool WebHost::Write(std::string_view bytes) {
  quantoramics_show(bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

Clock::time_point WebHost::Now() { return Clock::now(); }

// Called once an input interval while the program computes: the page gets
// its turn when input waits for it, or once its turn is due.
void WebHost::YieldToDisplay() {
  const Clock::time_point now = Now();
  if (now - last_turn_ < kTurnInterval && quantoramics_input_pending() == 0) return;
  quantoramics_yield();
  last_turn_ = Now();
}

void WebHost::Finish(const Screen& screen, int status) {
  Present(screen);
  Write(CursorAsLeftAtEnd(screen));
  quantoramics_ended(status);
}

}  // namespace quantoramics
