// Micro-benchmarks of the program's hot paths beside the bare limit loop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "console/frame_pacing.h"
#include "console/console_host.h"
#include "console/number_text.h"
#include "console/terminal/terminal_host.h"
#include "console/text_console.h"
#include "integers/divisor_loop.h"
#include "limit_loop.h"

using namespace quantoramics;

namespace {

// A host to which no key ever comes. Between two collections it lets as many
// polls go by as the terminal host does, and each collection costs what the
// terminal host's does while the program computes: a clock read, and once a
// millisecond a read of the (empty) input.
class QuietHost : public ConsoleHost {
 public:
  QuietHost() {
    if (pipe(fds_) == 0) fcntl(fds_[0], F_SETFL, O_NONBLOCK);
  }
  ~QuietHost() override {
    close(fds_[0]);
    close(fds_[1]);
  }

  Clock::time_point Now() override { return Clock::now(); }
  void CollectKeys(const Screen&, KeyQueue&) override {
    const Clock::time_point now = Now();
    if (now - last_read_ < std::chrono::milliseconds(1)) return;
    last_read_ = now;
    char byte;
    benchmark::DoNotOptimize(read(fds_[0], &byte, 1));
  }
  void AwaitKey(const Screen&, KeyQueue& queue, std::optional<Clock::time_point> deadline) override {
    if (!deadline) queue.push_back(Key::Character(code::kEnter));
  }
  void PresentAndHold(const Screen&, Clock::duration) override {}
  void Bell() override {}
  void Finish(const Screen&, int) override {}
  int PollsPerCollect() const override { return kPollsPerClockRead; }

 private:
  int fds_[2] = {-1, -1};
  Clock::time_point last_read_{};
};

// Steps per benchmark iteration of the loops below.
constexpr double kLoopSteps = 1 << 20;

// Never set: the limit loop reads it at every step as the program polls.
volatile bool key_waiting = false;

void BM_LimitLoop(benchmark::State& state) {
  LimitScreen screen;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LimitLoop(kLoopSteps, 1, screen, key_waiting));
  }
  benchmark::DoNotOptimize(screen.Checksum());
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(kLoopSteps + 1));
}
BENCHMARK(BM_LimitLoop)->Unit(benchmark::kMillisecond);

void BM_DivisorLoop(benchmark::State& state) {
  QuietHost host;
  TextConsole console(host);
  for (auto _ : state) {
    const DivisorResult result = GreatestCommonDivisor(console, kLoopSteps, 1);
    benchmark::DoNotOptimize(result.divisor);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(kLoopSteps + 1));
}
BENCHMARK(BM_DivisorLoop)->Unit(benchmark::kMillisecond);

// One dot per iteration: every 80th wraps and every 1920th scrolls.
void BM_PrintTextDot(benchmark::State& state) {
  QuietHost host;
  TextConsole console(host);
  for (auto _ : state) {
    console.PrintText(".");
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintTextDot);

// A line end from row 24: the scroll of rows 1..24 alone.
void BM_ScrollUp(benchmark::State& state) {
  QuietHost host;
  TextConsole console(host);
  console.MoveCursor(24, 1);
  for (auto _ : state) {
    console.LineEnd();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollUp);

void BM_PollKeyEmpty(benchmark::State& state) {
  QuietHost host;
  TextConsole console(host);
  for (auto _ : state) {
    benchmark::DoNotOptimize(console.PollKey());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PollKeyEmpty);

void BM_NumberText(benchmark::State& state) {
  constexpr std::array<Real, 6> kValues = {4, 360360, -0.5, 1.0 / 3, 3379030566912002.0, 1e200};
  const Real value = kValues[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberText(value));
  }
  state.SetLabel(NumberText(value));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText)->DenseRange(0, 5);

}  // namespace
