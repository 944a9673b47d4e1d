// Times the limit loop for a pair of numbers (default 1000000000 and 1) and
// prints its steps and steps per second on one line.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "limit_loop.h"

// Never set: the loop reads it at every step as the program polls its keys.
volatile bool key_waiting = false;

int main(int argc, char** argv) {
  const double a = argc > 1 ? std::strtod(argv[1], nullptr) : 1e9;
  const double b = argc > 2 ? std::strtod(argv[2], nullptr) : 1;
  LimitScreen screen;
  const auto start = std::chrono::steady_clock::now();
  const long long steps = LimitLoop(a, b, screen, key_waiting);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("steps %lld seconds %.3f steps_per_second %.4g checksum %u\n", steps,
              seconds.count(), static_cast<double>(steps) / seconds.count(), screen.Checksum());
  return 0;
}
