// The divisor loop's subtractions alone, as a plain WebAssembly loop of
// doubles: the reference that bench/web_page.cjs sets beside D in each
// browser engine. Each step is the divisor loop's own (a zero test, a swap
// or a subtraction), without dots, keys or frames. The pair is kept between
// calls, and the page calls Steps again and again, as the program's loop
// is entered again after each turn of the page: a browser runs a function
// that it has made faster only from its next call on.
#include <cstdint>
#include <utility>

namespace {

struct Pair {
  double a = 0;
  double b = 0;
  double divisor = 0;
};
Pair pair;

}  // namespace

extern "C" {

// Sets the pair that the next calls of Steps reduce.
[[gnu::used, gnu::visibility("default")]] void Start(double a, double b) { pair = Pair{a, b}; }

// Runs up to `count` steps; true once the divisor is found. The common step
// (a larger `a`, a `b` above 0: a subtraction) runs in a loop of its own,
// which is the fastest form of this loop in all three engines: a
// browser lays out a WebAssembly loop's code in the order it is given, and
// in one loop with the other steps the subtraction lies out of the way.
[[gnu::used, gnu::visibility("default")]] bool Steps(std::int32_t count) {
  double a = pair.a;
  double b = pair.b;
  bool found = false;
  std::int32_t step = 0;
  while (step < count) {
    while (step < count && a > b && b > 0) {
      a = a - b;
      ++step;
    }
    if (step == count) break;
    ++step;
    if (a == 0) {
      pair.divisor = b;
      found = true;
      break;
    }
    if (b == 0) {
      pair.divisor = a;
      found = true;
      break;
    }
    if (a < b) {
      std::swap(a, b);
    } else {
      a = a - b;
    }
  }
  pair.a = a;
  pair.b = b;
  return found;
}

// The divisor that the last run of steps found.
[[gnu::used, gnu::visibility("default")]] double Divisor() { return pair.divisor; }

}  // extern "C"
