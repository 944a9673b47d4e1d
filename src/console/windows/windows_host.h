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
#include <string>
#include <vector>

#include "console/host_scheduler.h"
#include "console/size_notice.h"
#include "console/windows/code_page_glyphs.h"
#include "console/windows/console_session.h"
#include "console/windows/console_worker.h"

namespace quantoramics {

// Standard input and output must be a console. Scheduled as every host is
// (host_scheduler.h): frames write the cells that changed since the last
// one, drawn by the worker (console_worker.h), a computation's while the
// program goes on; while the program computes, keys are taken at most
// about once a millisecond once the worker has seen input; every key wait
// shows the screen and sleeps in the system until a key, a size change or
// a break signal comes. A window smaller than 80x25 shows a notice of its
// size instead of the screen until it grows again.
class WindowsHost : public HostScheduler {
 public:
  // Takes the console (ConsoleSession); throws std::system_error when it
  // cannot.
  WindowsHost();

  void Bell() override;
  // Gives the user's screen buffer back and writes rows 1 up to the
  // cursor's row of `screen` on it as plain text, so that the prompt
  // follows them.
  void Finish(const Screen& screen, int status) override;
  Clock::time_point Now() override { return Clock::now(); }

 private:
  // Waits on the console's input and the break signal, then takes every
  // input record that has come, and a Ctrl+C for each break signal; a look
  // without a wait reads the records only once the worker has seen some.
  // A console that is gone ends the program as after a hangup.
  void WaitForInput(KeyQueue& queue, std::optional<std::chrono::milliseconds> timeout) override;
  // The first collection after a key wait reads the console itself: the
  // worker may not have seen yet a key typed just after the wait.
  void SettleInput(KeyQueue& queue) override;
  // Hands the frame to the worker, and for a frame that is not paced waits
  // until it is drawn.
  void SendFrame(const Screen& screen, Clock::time_point now, bool paced) override;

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
  // Takes every input record that has come and the breaks, without
  // waiting, and tells the worker the input was taken.
  void TakeConsoleInput(KeyQueue& queue);
  // Takes every input record that has come, without waiting.
  void ReadRecords(KeyQueue& queue);
  // Appends a Ctrl+C for each one that came as a signal.
  void TakeBreaks(KeyQueue& queue);
  // Reads the window's size (unchanged when the console does not tell), and
  // makes the next frame draw every cell when it changed.
  void ReadWindowSize();
  // Clears the window and shows the notice's `lines` in place of the
  // screen; true when they went out.
  bool ShowSizeNotice(const std::vector<std::string>& lines);

  ConsoleSession session_;
  CodePageGlyphs glyphs_;
  std::atomic<bool> resized_{false};  // a size change came; the drawing reads it

  // What the drawing keeps, on the worker's thread once it runs.
  WindowFit window_;
  // The cells the console shows, valid while `drawn_`.
  std::array<std::array<CHAR_INFO, kColumns>, kRows> shown_{};
  bool drawn_ = false;
  bool blink_enabled_ = true;  // the blink switch the shown cells were drawn with
  COORD cursor_{-1, -1};
  bool cursor_visible_ = true;  // as the new buffer starts
  bool cursor_known_ = false;

  // Last, so that it starts after everything it uses and stops first.
  std::optional<ConsoleWorker> worker_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_WINDOWS_HOST_H_
