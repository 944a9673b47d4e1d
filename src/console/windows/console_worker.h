// A thread of the host's own that does the console's slow calls while the
// program computes: it watches the input and draws the frames handed to it.
#ifndef QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_WORKER_H_
#define QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_WORKER_H_

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "console/screen.h"

namespace quantoramics {

// Every console call is a round trip to the console (under wine, to its
// console process), so a computing program that asked for input once a
// millisecond and drew its frames itself would spend part of its time
// waiting: D runs some 9 % slower under wine without the worker
// (bench/README.md). The worker waits instead: it tells when input has
// come, and draws each frame handed over while the program goes on. It
// runs no arithmetic of the program. Used by one thread, the program's.
class ConsoleWorker {
 public:
  // Starts the thread, which watches `input` and draws with `draw`.
  ConsoleWorker(HANDLE input, std::function<void(const Screen&)> draw);
  // Stops the thread, after the frame it draws.
  ~ConsoleWorker();
  ConsoleWorker(const ConsoleWorker&) = delete;
  ConsoleWorker& operator=(const ConsoleWorker&) = delete;

  // True when input has come since the last InputTaken.
  bool InputPending() const { return input_pending_.load(std::memory_order_relaxed); }
  // All input has been read: the worker watches for more.
  void InputTaken();

  // Hands over a copy of `screen` to draw, and returns at once; a frame
  // handed over before it and not yet drawn is dropped.
  void Draw(const Screen& screen);
  // Waits until the frames handed over are drawn.
  void Flush();

 private:
  void Run();

  HANDLE input_;
  std::function<void(const Screen&)> draw_;
  HANDLE stop_;         // set to end the thread
  HANDLE frame_ready_;  // set when a frame is handed over
  HANDLE taken_;        // set when the input has been read
  std::atomic<bool> input_pending_{false};
  std::mutex mutex_;
  Screen staged_;         // the frame handed over last, under mutex_
  bool staged_new_ = false;
  HANDLE drawn_;          // set when the thread has drawn every frame handed over
  std::thread thread_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_WORKER_H_
