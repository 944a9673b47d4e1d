#include "console/web/web_host.h"

#include <array>
#include <string_view>


// The page's side, in page_bridge.js.
extern "C" {
void quantoramics_show(const char* bytes, int count);
void quantoramics_yield();
void quantoramics_wait(int timeout_ms);
int quantoramics_take_input(char* buffer, int capacity);
void quantoramics_bell();
void quantoramics_ended(int status);
}

namespace quantoramics {

namespace {

using std::chrono::milliseconds;

// How often a computing program hands the thread to the page: the longest
// a typed key waits before the program sees it. Each turn costs the loop a
// little time, so it is not much shorter than a frame's.
constexpr auto kYieldInterval = milliseconds(8);

// The terminal component is an xterm: 16 colours, UTF-8, and erasing that
// fills with the current background.
constexpr AnsiCapabilities kPageCapabilities{.colours = true,
                                             .reverse_video = true,
                                             .utf8 = true,
                                             .back_colour_erase = true,
                                             .erase_characters = true,
                                             .sixteen_colours = true};

}  // namespace

WebHost::WebHost() : frame_(kPageCapabilities), decoder_(kPageCapabilities.utf8) {}

void WebHost::CollectKeys(const Screen& screen, KeyQueue& queue) {
  const Clock::time_point now = Clock::now();
  if (pacing_.Due(now)) Present(screen);
  if (now - last_yield_ < kYieldInterval) return;
  quantoramics_yield();
  last_yield_ = Clock::now();
  TakeInput(queue);
}

void WebHost::PresentAndHold(const Screen& screen, Clock::duration hold) {
  Present(screen);
  pacing_.Hold(hold);
}

void WebHost::AwaitKey(const Screen& screen, KeyQueue& queue) { Wait(screen, queue, nullptr); }

void WebHost::AwaitKeyUntil(const Screen& screen, KeyQueue& queue, Clock::time_point deadline) {
  Wait(screen, queue, &deadline);
}

void WebHost::Bell() { quantoramics_bell(); }

void WebHost::Finish(const Screen& screen, int status) {
  Present(screen);
  quantoramics_ended(status);
}

void WebHost::Wait(const Screen& screen, KeyQueue& queue, const Clock::time_point* deadline) {
  pacing_.Release();  // a key wait shows its screen at once
  TakeInput(queue);
  for (;;) {
    Present(screen);
    if (!queue.empty()) return;
    const Clock::time_point now = Clock::now();
    if (deadline && now >= *deadline) return;
    quantoramics_wait(deadline ? MillisecondsUntil(*deadline, now) : -1);
    last_yield_ = Clock::now();
    TakeInput(queue);
  }
}

// The component hands over each key's bytes in one piece, so a piece that
// ends in an unfinished sequence is not waiting for more: a lone Esc is the
// Esc key at once, with no wait for the rest of a sequence.
void WebHost::TakeInput(KeyQueue& queue) {
  std::array<char, 4096> buffer;
  for (;;) {
    const int count = quantoramics_take_input(buffer.data(), static_cast<int>(buffer.size()));
    if (count <= 0) return;
    decoder_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)), queue);
    if (decoder_.pending()) decoder_.Expire(queue);
  }
}

void WebHost::Present(const Screen& screen) {
  pacing_.Sent(Clock::now());
  out_.clear();
  frame_.AppendFrame(screen, out_);
  if (!out_.empty()) quantoramics_show(out_.data(), static_cast<int>(out_.size()));
}

}  // namespace quantoramics
