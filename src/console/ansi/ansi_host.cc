#include "console/ansi/ansi_host.h"

#include <algorithm>

namespace quantoramics {

namespace {

using std::chrono::milliseconds;

// The longest the first collection after a key wait waits for a pending
// sequence to be decided: the lone Esc's own wait.
constexpr milliseconds kLongestSettle(10);

}  // namespace

AnsiHost::AnsiHost(const AnsiCapabilities& capabilities, InputTraits input)
    : input_(input),
      frame_(capabilities),
      decoder_(capabilities.utf8),
      asks_status_(capabilities.answers_status) {
  decoder_.SetAnswerWait(input.answer_wait);
}

void AnsiHost::CollectKeys(const Screen& screen, KeyQueue& queue) {
  const Clock::time_point now = Now();
  if (pacing_.Due(now)) {
    if (!LinkHoldsFrames(now)) {
      PresentFrame(screen, now, true);
    } else {
      // The frame's turn passes, so the display is asked again one frame
      // interval later and not at every collection. Nothing is lost: the
      // next frame sent carries every cell changed since the last one.
      pacing_.Sent(now);
    }
  }
  // The first poll of a computation after a key wait always looks: keys
  // typed ahead of the computation, a lone Esc among them, are in the queue
  // for it.
  if (!waited_ && now - last_input_ < input_.interval) return;
  Yield();
  TakeInput(queue, milliseconds(0));
  if (waited_) {
    waited_ = false;
    SettlePending(queue);
  }
}

void AnsiHost::AwaitKey(const Screen& screen, KeyQueue& queue,
                        std::optional<Clock::time_point> deadline) {
  waited_ = true;
  pacing_.Release();  // a key wait shows its screen at once
  TakeInput(queue, milliseconds(0));
  // A wait with a deadline is a pause of a program that goes on by itself
  // afterwards, between two frames of an animation: on a link still
  // carrying the last frame, its frame waits as a computing one does. A
  // wait without one always shows its screen: nothing else may come until
  // a key. A frame held back for a status answer goes out as soon as the
  // answer comes within the wait; the display's queue is asked once a wait.
  const bool queue_waiting = deadline && OutputWaiting();
  for (;;) {
    if (!deadline) {
      Present(screen);
    } else if (const Clock::time_point now = Now(); !queue_waiting && !status_.HoldsFrames(now)) {
      PresentFrame(screen, now, true);
    }
    if (!queue.empty()) return;
    const Clock::time_point now = Now();
    if (deadline && now >= *deadline) return;
    std::optional<milliseconds> timeout;
    if (deadline) timeout = milliseconds(MillisecondsUntil(*deadline, now));
    if (decoder_.pending()) {
      const milliseconds expiry(MillisecondsUntil(last_byte_ + decoder_.ExpiryWait(), now));
      timeout = timeout ? std::min(*timeout, expiry) : expiry;
    }
    TakeInput(queue, timeout);
  }
}

void AnsiHost::PresentAndHold(const Screen& screen, Clock::duration hold) {
  Present(screen);
  pacing_.Hold(hold);
}

void AnsiHost::Bell() {
  Write("\a");
  status_.Sent(1);
}

void AnsiHost::PresentFrame(const Screen& screen, Clock::time_point now, bool may_ask) {
  pacing_.Sent(now);
  if (!CanShowScreen()) return;
  out_.clear();
  frame_.AppendFrame(screen, out_);
  if (out_.empty()) return;  // nothing changed: no frame, and no request
  GiveUpLateAnswers(now);
  // The first frame of all asks too, whatever it is: by the first frame of
  // a computation or an animation the display is known to answer, so a
  // late answer holds frames back from the first. The first request of
  // all, and now and then one more, goes ahead of its frame, alone on the
  // link: its answer measures the round trip without the frame's time to
  // arrive.
  const bool first = asks_status_ && !status_.asked_ever();
  const bool probe = asks_status_ && (may_ask || first) && status_.ProbeDue(now);
  const bool ask = asks_status_ && (may_ask || first) && status_.Due(now);
  if (probe) out_.insert(0, kStatusRequest);
  if (ask) out_ += kStatusRequest;
  const bool written = Write(out_);
  if (probe && written) {
    status_.Sent(kStatusRequest.size());
    status_.Probed(now);
    status_.Sent(out_.size() - kStatusRequest.size());
  } else {
    status_.Sent(out_.size());
  }
  if (!written) {
    // The frame writer counts the frame's cells as shown; bytes that did
    // not reach the display leave it showing something else. A request cut
    // off at the end of them was not made.
    frame_.Invalidate();
    return;
  }
  if (ask) status_.Asked(now);
  if (ask || probe) StatusChanged();
}

bool AnsiHost::LinkHoldsFrames(Clock::time_point now) {
  return status_.HoldsFrames(now) || OutputWaiting();
}

void AnsiHost::ForgetStatusRequest() {
  status_.Forget();
  StatusChanged();
}

void AnsiHost::GiveUpLateAnswers(Clock::time_point now) {
  if (status_.awaited() == 0) return;
  status_.GiveUpLate(now);
  if (status_.awaited() == 0) StatusChanged();
}

void AnsiHost::StatusChanged() {
  decoder_.AwaitAnswers(status_.awaited() > 0);
  AnswersOnTheirWay(status_.awaited(), status_.AnswersDueBy());
}

bool AnsiHost::OutputWaiting() {
  const std::optional<std::size_t> queued = QueuedOutput();
  return queued && *queued > 0;
}

void AnsiHost::TakeInput(KeyQueue& queue, std::optional<milliseconds> timeout) {
  for (std::string_view piece = Read(timeout); !piece.empty(); piece = Read(milliseconds(0))) {
    last_byte_ = Now();
    decoder_.Feed(piece, queue);
    if (const int answers = decoder_.TakeStatusAnswers(); answers > 0) {
      status_.Answered(answers, last_byte_);
      StatusChanged();
    }
    if (input_.whole_keys && decoder_.pending()) decoder_.Expire(queue);
  }
  last_input_ = Now();
  GiveUpLateAnswers(last_input_);
  if (decoder_.pending() && last_input_ - last_byte_ >= decoder_.ExpiryWait()) {
    decoder_.Expire(queue);
  }
}

void AnsiHost::SettlePending(KeyQueue& queue) {
  const Clock::time_point give_up = Now() + kLongestSettle;
  while (decoder_.pending()) {
    const Clock::time_point now = Now();
    if (now >= give_up) return;
    const int expiry = MillisecondsUntil(last_byte_ + decoder_.ExpiryWait(), now);
    TakeInput(queue, milliseconds(std::min(expiry, MillisecondsUntil(give_up, now))));
  }
}

}  // namespace quantoramics
