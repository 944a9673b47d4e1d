// A terminal at the far end of a link, for the program on a pseudo-terminal:
// it reads what the program writes as fast as the link carries it, and
// answers each status request a round trip after it read it, or not at all.
#ifndef QUANTORAMICS_TESTS_SUPPORT_LINK_MODEL_H_
#define QUANTORAMICS_TESTS_SUPPORT_LINK_MODEL_H_

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "support/pseudo_terminal.h"

namespace quantoramics {

struct LinkOptions {
  // What the link carries; 0: ample, everything as soon as it is written.
  int bytes_per_second = 0;
  // From a request read to its answer at the program: the time there and
  // back.
  std::chrono::milliseconds round_trip{0};
  // Whether the terminal answers status requests.
  bool answers = true;
  // When not zero, each byte of an answer comes on its own, this long after
  // the one before, as a slow line brings them.
  std::chrono::milliseconds answer_byte_gap{0};
};

// Reads the program's terminal in place of PseudoTerminalRun (whose own
// answers must be off: PseudoTerminalOptions::answers_status). Nothing
// happens between calls: the link moves only while a call runs.
class LinkModel {
 public:
  using Clock = std::chrono::steady_clock;

  LinkModel(PseudoTerminalRun& run, const LinkOptions& options);
  ~LinkModel();
  LinkModel(const LinkModel&) = delete;
  LinkModel& operator=(const LinkModel&) = delete;

  // Carries the link for `duration`.
  void RunFor(std::chrono::milliseconds duration);
  // Carries the link until `text` has been read after `from` (an offset
  // into read()), or `limit` passes; true when it was.
  bool RunUntil(std::string_view text, std::size_t from = 0,
                std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Carries the link until the terminal shows `text` on its screen (frames
  // send only the cells that changed), or `limit` passes; true when it does.
  bool RunUntilShown(std::string_view text, std::chrono::milliseconds limit);
  // Carries the link until the program has ended, up to `limit`; its wait
  // status, or nothing if it still runs.
  std::optional<int> RunUntilEnd(std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Carries the link until every byte the program wrote has been read and
  // every answer sent, up to `limit`, and then gives how many bytes wait in
  // the terminal's input (FIONREAD, out of line mode for the moment, in
  // which only whole lines count): what a shell after the program reads.
  std::size_t LeftInTheInput(std::chrono::milliseconds limit = std::chrono::seconds(10));

  // What the terminal has read.
  const std::string& read() const { return read_; }
  // How many reads found bytes: with ample bandwidth, one a frame.
  int reads() const { return reads_; }
  // Types `keys` at the terminal: sent at once, unless an answer is coming
  // in pieces, which the terminal wrote first: then right after it.
  bool Type(std::string_view keys);
  // Makes the terminal answer or stop answering from now on.
  void set_answers(bool answers) { options_.answers = answers; }
  // Makes each answer's bytes come `gap` apart from now on (none: whole).
  void set_answer_byte_gap(std::chrono::milliseconds gap) { options_.answer_byte_gap = gap; }
  // The answer to the next request read is lost.
  void LoseNextAnswer() { lose_next_ = true; }

 private:
  struct Answer {
    Clock::time_point at;  // when its next byte is sent
    std::size_t sent = 0;  // bytes of it sent
  };
  // Reads what the link allows now, notes the requests, sends the answers
  // due, and waits a moment.
  void Step();
  void ReadNow();
  void SendAnswers();

  PseudoTerminalRun& run_;
  LinkOptions options_;
  int terminal_ = -1;  // the program's side, to ask what waits in its input
  std::string read_;
  int reads_ = 0;
  std::size_t unanswered_from_ = 0;
  bool lose_next_ = false;
  std::deque<Answer> answers_;
  std::string typed_after_answer_;  // keys that wait for an answer in pieces
  Clock::time_point last_read_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_LINK_MODEL_H_
