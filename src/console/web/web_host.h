// The browser page below the console: draws its screen in a terminal
// component and fills its keyboard queue with what is typed there.
#ifndef QUANTORAMICS_CONSOLE_WEB_WEB_HOST_H_
#define QUANTORAMICS_CONSOLE_WEB_WEB_HOST_H_

#include <string>

#include "console/console_host.h"
#include "console/ansi/frame_pacing.h"
#include "console/ansi/frame_writer.h"
#include "console/ansi/key_decoder.h"

namespace quantoramics {

// The page runs one thread, which the program shares with it: every wait
// hands the thread back to the page until a key comes, and a computing
// program lets the page run for a moment every few milliseconds, so that
// typed keys arrive and frames are drawn. Frames go out at most about 60
// times a second while the program computes, and only with the cells that
// changed, in the same ANSI text as on a real terminal.
class WebHost : public ConsoleHost {
 public:
  WebHost();

  void CollectKeys(const Screen& screen, KeyQueue& queue) override;
  void AwaitKey(const Screen& screen, KeyQueue& queue) override;
  void AwaitKeyUntil(const Screen& screen, KeyQueue& queue, Clock::time_point deadline) override;
  void PresentAndHold(const Screen& screen, Clock::duration hold) override;
  void Bell() override;
  int PollsPerCollect() const override { return kPollsPerClockRead; }

  // Shows the last frame of `screen` and tells the page that the program
  // has ended with `status`.
  void Finish(const Screen& screen, int status);

 private:
  void Present(const Screen& screen);
  // Decodes what has been typed since the last call.
  void TakeInput(KeyQueue& queue);
  // Waits for a key, showing the screen, until `deadline` if one is given.
  void Wait(const Screen& screen, KeyQueue& queue, const Clock::time_point* deadline);

  FrameWriter frame_;
  KeyDecoder decoder_;
  std::string out_;
  Clock::time_point last_yield_{};
  FramePacing pacing_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WEB_WEB_HOST_H_
