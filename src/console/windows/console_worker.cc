/*
 * One thread waits on three handles at once and either draws the newest staged frame or flags that
 * input has come. Draw stages a copy under the mutex and signals; Flush waits until none is left.
 * Once input is flagged, the thread leaves the input handle alone until InputTaken signals.
 */
#include "console/windows/console_worker.h"

#include <utility>

namespace quantoramics {

// drawn_ starts set, so a Flush before the first Draw returns at once.
ConsoleWorker::ConsoleWorker(HANDLE input, std::function<void(const Screen&)> draw)
    : input_(input),
      draw_(std::move(draw)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      frame_ready_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      taken_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      drawn_(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      thread_([this] { Run(); }) {}

ConsoleWorker::~ConsoleWorker() {
  SetEvent(stop_);
  thread_.join();
  CloseHandle(stop_);
  CloseHandle(frame_ready_);
  CloseHandle(taken_);
  CloseHandle(drawn_);
}

void ConsoleWorker::InputTaken() {
  if (input_pending_.exchange(false, std::memory_order_relaxed)) SetEvent(taken_);
}

void ConsoleWorker::Draw(const Screen& screen) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    staged_ = screen;
    staged_new_ = true;
    ResetEvent(drawn_);
  }
  SetEvent(frame_ready_);
}

void ConsoleWorker::Flush() { WaitForSingleObject(drawn_, INFINITE); }

void ConsoleWorker::Run() {
  // While input waits unread the input handle stays signalled, so the
  // worker then waits for it to be taken instead.
  bool watching = true;
  Screen frame;
  for (;;) {
    const HANDLE waits[3] = {stop_, frame_ready_, watching ? input_ : taken_};
    const DWORD woken = WaitForMultipleObjects(3, waits, FALSE, INFINITE);
    // The lowest signalled index wins, so stopping drops a frame still staged.
    if (woken == WAIT_OBJECT_0) return;
    if (woken == WAIT_OBJECT_0 + 1) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A second Draw may stage its frame before the first signal is handled; that signal takes
        // it, and the second finds nothing.
        if (!staged_new_) continue;
        frame = staged_;
        staged_new_ = false;
      }
      draw_(frame);
      const std::lock_guard<std::mutex> lock(mutex_);
      // A frame staged during draw_ keeps Flush waiting.
      if (!staged_new_) SetEvent(drawn_);
      continue;
    }
    if (woken == WAIT_OBJECT_0 + 2) {
      if (watching) input_pending_.store(true, std::memory_order_relaxed);
      watching = !watching;
      continue;
    }
    // The input handle is gone: the program's own wait reports it.
    input_pending_.store(true, std::memory_order_relaxed);
    watching = false;
  }
}

}  // namespace quantoramics
