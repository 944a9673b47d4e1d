// The console's host on any display that speaks ANSI over a stream of bytes:
// the decoding of what is typed, the frames, and the link's own pacing,
// written once for every such display.
#ifndef QUANTORAMICS_CONSOLE_ANSI_ANSI_HOST_H_
#define QUANTORAMICS_CONSOLE_ANSI_ANSI_HOST_H_

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/host_scheduler.h"
#include "console/ansi/ansi_capabilities.h"
#include "console/ansi/frame_writer.h"
#include "console/ansi/key_decoder.h"
#include "console/ansi/status_requests.h"

namespace quantoramics {

// Decodes the bytes typed on the display into keys and sends it frames of
// the cells that changed, scheduled as every host's are (host_scheduler.h).
// On a link that carries more than it drains in about a frame interval
// beyond its round trip, one whose display still holds bytes of the last
// frame or whose status answers have not yet acknowledged enough of what
// was sent (a display that answers them, status_requests.h), no frame of a
// computing program and none of a wait with a deadline goes out, so the
// link carries at most about one frame ahead of a key wait's. The first collection after a key
// wait settles a lone Esc still waiting for the rest of a sequence (at most
// 10 ms), so that a key typed ahead of a computation stops it at its first
// poll.
//
// A display is a subclass that gives the byte channel (read with a timeout,
// write, and a yield for a display that shares the program's thread) and
// the clock that times it.
class AnsiHost : public HostScheduler {
 public:
  void Bell() final;

 protected:
  // How the display hands over what is typed.
  struct InputTraits {
    // How often a computing program takes what was typed.
    InputPace pace;
    // Each piece that Read gives holds whole keys, so a piece that ends in
    // an unfinished sequence waits for nothing more: a lone Esc is the Esc
    // key at once. Otherwise a sequence may arrive over several reads, and
    // its start waits for the rest as long as the key decoder says.
    bool whole_keys;
    // How long the start of a possible status answer waits for the rest
    // while an answer is on its way (KeyDecoder::ExpiryWait).
    std::chrono::milliseconds answer_wait{100};
  };

  AnsiHost(const AnsiCapabilities& capabilities, InputTraits input);

  // Waits until typed bytes have come or `timeout` has passed (none: no
  // limit; zero: no wait at all) and gives the oldest piece that has come,
  // empty when none has; it stays valid until the next call. A wait may end
  // early and give nothing (a signal); the host then shows its screen again.
  virtual std::string_view Read(std::optional<std::chrono::milliseconds> timeout) = 0;
  // Sends `bytes` to the display; true when all of them went out.
  virtual bool Write(std::string_view bytes) = 0;
  // How many bytes of what was written the display holds and has not shown
  // yet; nothing when it cannot tell (then every frame goes out). Asked
  // only when a computing frame falls due and at a wait with a deadline,
  // never at a poll.
  virtual std::optional<std::size_t> QueuedOutput() { return std::nullopt; }
  // Called before each frame: whether the display can show the screen now.
  // A display that cannot (a window too small) shows what it shows instead
  // and calls Redraw, so that the screen is drawn whole once it can.
  virtual bool CanShowScreen() { return true; }

  // Makes the next frame clear the display and draw every cell.
  void Redraw() { frame_.Invalidate(); }
  // Forgets the status requests still unanswered when the display was
  // given away for a while (a stop): their answers may have gone to the
  // program that had the display then, and waiting for them would hold the
  // frames.
  void ForgetStatusRequest();
  // Told whenever the status answers on their way change: how many there
  // are, and by when they can all have come (status_requests.h), so that
  // the display's side can take them from the input before it gives the
  // display away.
  virtual void AnswersOnTheirWay(int answers, std::optional<Clock::time_point> due_by) {
    (void)answers;
    (void)due_by;
  }

 private:
  // Decodes every piece that comes within `timeout`, which is cut short
  // where a pending sequence's wait ends first.
  void WaitForInput(KeyQueue& queue, std::optional<std::chrono::milliseconds> timeout) final;
  // The cells that changed since the last frame; for a paced frame, and
  // for the first frame of all, a status request after it when one is due;
  // the first request of all goes ahead of its frame.
  // When the frame's bytes did not all go out, the next frame draws every
  // cell again.
  void SendFrame(const Screen& screen, Clock::time_point now, bool paced) final;
  // While the bytes that the status answers have not yet acknowledged are
  // more than the link drains in about a frame interval beyond its round
  // trip; and, asked anew, while the display still holds bytes of an
  // earlier frame.
  bool LinkHoldsFrames(Clock::time_point now, bool ask_anew) final;
  // Waits, at most 10 ms, for a pending lone Esc (or the rest of a
  // sequence) to be decided.
  void SettleInput(KeyQueue& queue) final;

  // Whether the display still holds bytes of an earlier frame that it has
  // not shown: one question to it (a system call on a terminal).
  bool OutputWaiting();
  // Passes a change of the answers on their way on to the key decoder and
  // to the display's side.
  void StatusChanged();
  // Gives up the status requests unanswered too long at `now`.
  void GiveUpLateAnswers(Clock::time_point now);
  // Decodes every piece that has come, waiting up to `timeout` for the
  // first; a sequence that has waited its time is given up (KeyDecoder).
  void TakeInput(KeyQueue& queue, std::optional<std::chrono::milliseconds> timeout);

  const bool whole_keys_;  // InputTraits::whole_keys
  FrameWriter frame_;
  KeyDecoder decoder_;
  bool asks_status_;  // the display answers status requests
  StatusRequests status_;  // never asked, and so never holding frames, unless asks_status_
  bool output_waiting_ = false;  // the display held bytes when last asked
  std::string out_;
  Clock::time_point last_byte_{};   // when a byte last came
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_ANSI_HOST_H_
