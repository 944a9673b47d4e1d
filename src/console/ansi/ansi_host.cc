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
    : HostScheduler(input.pace),
      whole_keys_(input.whole_keys),
      frame_(capabilities),
      decoder_(capabilities.utf8),
      asks_status_(capabilities.answers_status) {
  decoder_.SetAnswerWait(input.answer_wait);
}

void AnsiHost::Bell() {
  Write("\a");
  status_.Sent(1);
}

void AnsiHost::WaitForInput(KeyQueue& queue, std::optional<milliseconds> timeout) {
  if (decoder_.pending()) {
    const milliseconds expiry(MillisecondsUntil(last_byte_ + decoder_.ExpiryWait(), Now()));
    timeout = timeout ? std::min(*timeout, expiry) : expiry;
  }
  TakeInput(queue, timeout);
}

void AnsiHost::SendFrame(const Screen& screen, Clock::time_point now, bool paced) {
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
  const bool may_ask = asks_status_ && (paced || !status_.asked_ever());
  const bool probe = may_ask && status_.ProbeDue(now);
  const bool ask = may_ask && status_.Due(now);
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

bool AnsiHost::LinkHoldsFrames(Clock::time_point now, bool ask_anew) {
  // A frame held back for the status answers goes out as soon as enough
  // of them have come; the display's queue is asked once a frame's turn or
  // a wait, and not while the answers hold the frame.
  if (ask_anew) output_waiting_ = false;
  if (status_.HoldsFrames(now)) return true;
  if (ask_anew) output_waiting_ = OutputWaiting();
  return output_waiting_;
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
    if (whole_keys_ && decoder_.pending()) decoder_.Expire(queue);
  }
  const Clock::time_point taken = Now();
  GiveUpLateAnswers(taken);
  if (decoder_.pending() && taken - last_byte_ >= decoder_.ExpiryWait()) decoder_.Expire(queue);
}

void AnsiHost::SettleInput(KeyQueue& queue) {
  const Clock::time_point give_up = Now() + kLongestSettle;
  while (decoder_.pending()) {
    const Clock::time_point now = Now();
    if (now >= give_up) return;
    const int expiry = MillisecondsUntil(last_byte_ + decoder_.ExpiryWait(), now);
    TakeInput(queue, milliseconds(std::min(expiry, MillisecondsUntil(give_up, now))));
  }
}

}  // namespace quantoramics
