// The one way a fuzz target reports a broken property: a message, then abort,
// which libFuzzer records as a crash with the input that caused it.
#ifndef QUANTORAMICS_FUZZ_FUZZ_CHECK_H_
#define QUANTORAMICS_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, ...)                                     \
  do {                                                                 \
    if (!(condition)) {                                                \
      std::fprintf(stderr, "%s:%d: check failed: %s: ", __FILE__, __LINE__, #condition); \
      std::fprintf(stderr, __VA_ARGS__);                               \
      std::fprintf(stderr, "\n");                                      \
      std::abort();                                                    \
    }                                                                  \
  } while (false)

#endif  // QUANTORAMICS_FUZZ_FUZZ_CHECK_H_
