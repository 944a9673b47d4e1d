// The Windows console below the console: draws its screen as cells of PC
// colour attributes and fills its keyboard queue with PC keys.
//
// This folder is the console's host on Windows: the console's own cell and
// key record interfaces, which every Windows console has (and wine's too),
// with no escape sequences. Only the program's entry point creates it; no
// dialogue sees it.
#ifndef QUANTORAMICS_CONSOLE_WINDOWS_WINDOWS_HOST_H_
#define QUANTORAMICS_CONSOLE_WINDOWS_WINDOWS_HOST_H_

#include <windows.h>

#include <array>
#include <atomic>
#include <chrono>
#include <optional>

#include "console/console_host.h"
#include "console/frame_pacing.h"
#include "console/windows/code_page_glyphs.h"
#include "console/windows/console_session.h"
#include "console/windows/console_worker.h"

namespace quantoramics {

// Standard input and output must be a console. Frames write the cells that
// changed since the last one; while the program computes, keys are taken at
// most about once a millisecond once the worker has seen input, and frames
// go out at most once a frame interval (none while a held frame is on
// view), drawn by the worker while the program goes on; every key wait
// shows the screen and sleeps in the system until a key, a size change or
// a break signal comes. A window smaller than 80x25 shows a notice of its
// size instead of the screen until it grows again.
class WindowsHost : public ConsoleHost {
 public:
  WindowsHost();

  void CollectKeys(const Screen& screen, KeyQueue& queue) override;
  void AwaitKey(const Screen& screen, KeyQueue& queue,
                std::optional<Clock::time_point> deadline) override;
  void PresentAndHold(const Screen& screen, Clock::duration hold) override;
  void Bell() override;
  // Gives the user's screen buffer back and writes rows 1 up to the
  // cursor's row of `screen` on it as plain text, so that the prompt
  // follows them.
  void Finish(const Screen& screen, int status) override;
  int PollsPerCollect() const override { return kPollsPerClockRead; }

 private:
  // Shows `screen` before returning.
  void Present(const Screen& screen);
  // Writes the cells that changed (all of them after a change of size) and
  // places the cursor; shows the size notice instead while the window is
  // too small. Runs on the worker's thread, which alone draws.
  void Draw(const Screen& screen);
  // Writes the cells that differ from those shown (all of them when nothing
  // is known to be shown) in one rectangle; true when any differed.
  bool DrawChangedCells(const Screen& screen, HANDLE out);
  // Moves the console's cursor to the screen's and shows or hides it, where
  // that changed; `cells_changed` says whether cells were drawn.
  void PlaceCursor(const Screen& screen, bool cells_changed, HANDLE out);
  // Takes every input record that has come, without waiting.
  void TakeInput(KeyQueue& queue);
  // Appends a Ctrl+C for each one that came as a signal.
  void TakeBreaks(KeyQueue& queue);
  // Reads the window's size (unchanged when the console does not tell), and
  // makes the next frame draw every cell when it changed.
  void ReadWindowSize();
  // Whether the window's size last read holds the whole screen.
  bool WindowFits() const { return width_ >= kColumns && height_ >= kRows; }
  // Clears the window and shows the notice that it is too small for the
  // screen, with its size, in place of the screen.
  void ShowSizeNotice();

  ConsoleSession session_;
  CodePageGlyphs glyphs_;
  FramePacing pacing_;
  Clock::time_point last_input_{};
  bool waited_ = false;  // a key wait ended since the last collection
  std::atomic<bool> resized_{false};  // a size change came; the drawing reads it

  // What the drawing keeps, on the worker's thread once it runs.
  // The cells the console shows, valid while `drawn_`.
  std::array<std::array<CHAR_INFO, kColumns>, kRows> shown_{};
  bool drawn_ = false;
  bool blink_enabled_ = true;  // the blink switch the shown cells were drawn with
  COORD cursor_{-1, -1};
  bool cursor_visible_ = true;  // as the new buffer starts
  bool cursor_known_ = false;
  int width_ = kColumns;
  int height_ = kRows;
  bool notice_shown_ = false;

  // Last, so that it starts after everything it uses and stops first.
  std::optional<ConsoleWorker> worker_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_WINDOWS_HOST_H_
