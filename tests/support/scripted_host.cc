/*
 * Plays a queue of key and pause steps to the console. Type, Press and Idle append steps;
 * CollectKeys and AwaitKey take them from the front and hand over keys up to the next pause. Once
 * the script is empty, ScriptEnded leaves through whichever of the two runs out of patience or
 * keys.
 */
#include "support/scripted_host.h"

namespace quantoramics {

ScriptedHost& ScriptedHost::Type(std::string_view characters) {
  for (char c : characters) Press(Key::Character(static_cast<std::uint8_t>(c)));
  return *this;
}

ScriptedHost& ScriptedHost::Press(Key key) {
  script_.push_back(Step{key, 0});
  return *this;
}

ScriptedHost& ScriptedHost::Idle(long polls) {
  // A step with a count of 0 is read as a key, so an empty pause must not be queued.
  if (polls > 0) script_.push_back(Step{Key{}, polls});
  return *this;
}

ScriptedHost& ScriptedHost::CollectEvery(int polls) {
  polls_per_collect_ = polls;
  return *this;
}

void ScriptedHost::MoveKeysUntilPause(KeyQueue& queue) {
  while (!script_.empty() && script_.front().idle_polls == 0) {
    queue.push_back(script_.front().key);
    script_.pop_front();
  }
}

void ScriptedHost::CollectKeys(const Screen&, KeyQueue& queue) {
  if (script_.empty()) {
    if (++empty_polls_ > empty_poll_limit_) throw ScriptEnded();
    return;
  }
  empty_polls_ = 0;
  if (script_.front().idle_polls > 0) {
    // After Idle(2) two collections find nothing and the third gets the keys.
    if (--script_.front().idle_polls == 0) script_.pop_front();
    return;
  }
  MoveKeysUntilPause(queue);
}

void ScriptedHost::AwaitKey(const Screen&, KeyQueue& queue,
                            std::optional<Clock::time_point> deadline) {
  if (deadline) return;
  while (!script_.empty() && script_.front().idle_polls > 0) script_.pop_front();
  MoveKeysUntilPause(queue);
  if (queue.empty()) throw ScriptEnded();
}

}  // namespace quantoramics
