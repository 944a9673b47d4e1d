// A host for tests: keys come from a script, the screen is read back from the
// console's cells, and the run ends cleanly when the script is used up.
#ifndef QUANTORAMICS_TESTS_SUPPORT_SCRIPTED_HOST_H_
#define QUANTORAMICS_TESTS_SUPPORT_SCRIPTED_HOST_H_

#include <deque>
#include <exception>
#include <string_view>
#include <vector>

#include "console/console_host.h"

namespace quantoramics {

// Thrown when the program waits for a key that the script does not have, or
// polls an empty queue too long after the script ran out. Not a failure: it
// passes the error trap and ends the run.
class ScriptEnded : public std::exception {
 public:
  const char* what() const noexcept override { return "key script used up"; }
};

class ScriptedHost : public ConsoleHost {
 public:
  // Empty polls allowed after the last key before the run is ended.
  static constexpr long kEmptyPollLimit = 1'000'000;

  // `empty_poll_limit`: empty polls after the last key before the run ends;
  // fuzzing and soak runs lower it so that a run ending in a polling loop
  // stays short.
  explicit ScriptedHost(long empty_poll_limit = kEmptyPollLimit)
      : empty_poll_limit_(empty_poll_limit) {}

  // Queues each byte of `characters` as a character key ("\r" is Enter).
  ScriptedHost& Type(std::string_view characters);
  // Queues one key.
  ScriptedHost& Press(Key key);
  // Makes the next `polls` collections of keys find nothing, as if the keys
  // after this point were typed while the program computed.
  ScriptedHost& Idle(long polls);

  // Lets `polls` PollKey calls on an empty queue go by between two
  // collections of keys, as a real terminal does (the default, 1, collects
  // at every such poll). A pause of Idle then stands for that many polls
  // per collection it names.
  ScriptedHost& CollectEvery(int polls);

  // A screen that the console asked to be shown and held, and for how long.
  struct HeldFrame {
    Screen screen;
    Clock::duration hold;
  };
  // Every such request, oldest first.
  const std::vector<HeldFrame>& held_frames() const { return held_frames_; }

  // Keys of the script not yet handed to the console.
  bool used_up() const { return script_.empty(); }
  // How often the bell sounded.
  int bells() const { return bells_; }

  // The script's time stands still: a wait with a deadline hands over
  // nothing, whatever its deadline.
  Clock::time_point Now() override { return Clock::time_point(); }
  void CollectKeys(const Screen& screen, KeyQueue& queue) override;
  // Without a deadline, lets every pause go by and hands over the keys up
  // to the next pause; ends the run when there are none. A wait with a
  // deadline hands over nothing: the keys come at the next collection.
  void AwaitKey(const Screen& screen, KeyQueue& queue,
                std::optional<Clock::time_point> deadline) override;
  void PresentAndHold(const Screen& screen, Clock::duration hold) override {
    held_frames_.push_back(HeldFrame{screen, hold});
  }
  void Bell() override { ++bells_; }
  void Finish(const Screen&, int) override {}
  int PollsPerCollect() const override { return polls_per_collect_; }

 private:
  struct Step {
    Key key;
    long idle_polls = 0;  // > 0: a pause, not a key
  };
  void MoveKeysUntilPause(KeyQueue& queue);

  std::deque<Step> script_;
  long empty_poll_limit_;
  long empty_polls_ = 0;
  int bells_ = 0;
  int polls_per_collect_ = 1;
  std::vector<HeldFrame> held_frames_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_SCRIPTED_HOST_H_
