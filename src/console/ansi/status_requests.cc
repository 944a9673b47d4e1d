/*
 * Tracks one request at a time: Due gates Asked, Answered settles it and times the link,
 * HoldsFrames reads the outcome.
 */
#include "console/ansi/status_requests.h"

namespace quantoramics {

bool StatusRequests::Due(Clock::time_point now) const {
  if (unanswered_) return false;
  return slow_ || !asked_ever() || now - asked_ >= kFastInterval;
}

void StatusRequests::Asked(Clock::time_point now) {
  unanswered_ = true;
  asked_ = now;
}

void StatusRequests::Answered(int answers, Clock::time_point now) {
  // Three answers in one call still settle just the one request.
  if (answers <= 0 || !unanswered_) return;
  unanswered_ = false;
  answered_once_ = true;
  slow_ = now - asked_ > kSlowAnswer;
}

bool StatusRequests::HoldsFrames(Clock::time_point now) const {
  // Before any first answer the display may be one that never replies, so no frame waits.
  if (!unanswered_ || !answered_once_) return false;
  const Clock::duration waited = now - asked_;
  // An answer already late marks the link slow before it comes.
  return waited < kGiveUp && (slow_ || waited > kSlowAnswer);
}

}  // namespace quantoramics
