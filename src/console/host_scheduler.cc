#include "console/host_scheduler.h"

#include <utility>

namespace quantoramics {

using std::chrono::milliseconds;

void HostScheduler::CollectKeys(const Screen& screen, KeyQueue& queue) {
  const Clock::time_point now = Now();
  if (pacing_.Due(now)) {
    if (!LinkHoldsFrames(now, true)) {
      ShowFrame(screen, now, true);
    } else {
      // The frame's turn passes, so the link is asked again one frame
      // interval later and not at every collection. Nothing is lost: the
      // next frame sent carries every cell changed since the last one.
      pacing_.Sent(now);
    }
  }
  // The first poll of a computation after a key wait always looks: keys
  // typed ahead of the computation, a lone Esc among them, are in the queue
  // for it.
  if (!waited_ && now - last_input_ < pace_.interval) return;
  YieldToDisplay();
  TakeInput(queue, milliseconds(0));
  if (waited_) {
    waited_ = false;
    SettleInput(queue);
    last_input_ = Now();
  }
}

void HostScheduler::AwaitKey(const Screen& screen, KeyQueue& queue,
                             std::optional<Clock::time_point> deadline) {
  waited_ = true;
  pacing_.Release();  // a key wait shows its screen at once
  TakeInput(queue, milliseconds(0));
  // A wait with a deadline is a pause of a program that goes on by itself
  // afterwards, between two frames of an animation: on a link still
  // carrying the last frame, its frame waits as a computing one does, and
  // goes out as soon as the link lets it within the wait. A wait without
  // one always shows its screen: nothing else may come until a key.
  bool ask_anew = true;  // the link is asked once a wait
  for (;;) {
    if (!deadline) {
      Present(screen);
    } else if (const Clock::time_point now = Now();
               !LinkHoldsFrames(now, std::exchange(ask_anew, false))) {
      ShowFrame(screen, now, true);
    }
    if (!queue.empty()) return;
    const Clock::time_point now = Now();
    if (deadline && now >= *deadline) return;
    std::optional<milliseconds> timeout;
    if (deadline) timeout = milliseconds(MillisecondsUntil(*deadline, now));
    TakeInput(queue, timeout);
  }
}

void HostScheduler::PresentAndHold(const Screen& screen, Clock::duration hold) {
  Present(screen);
  pacing_.Hold(hold);
}

void HostScheduler::ShowFrame(const Screen& screen, Clock::time_point now, bool paced) {
  pacing_.Sent(now);
  SendFrame(screen, now, paced);
}

void HostScheduler::TakeInput(KeyQueue& queue, std::optional<milliseconds> timeout) {
  WaitForInput(queue, timeout);
  last_input_ = Now();
}

}  // namespace quantoramics
