/*
 * Asks the terminal driver for its count of unsent bytes; a failed or negative answer becomes no
 * value, not zero.
 */
#include "console/terminal/output_queue.h"

#include <sys/ioctl.h>

namespace quantoramics {

std::optional<std::size_t> QueuedOutputBytes(int descriptor) {
#ifdef TIOCOUTQ
  int queued = 0;
  if (ioctl(descriptor, TIOCOUTQ, &queued) != 0 || queued < 0) return std::nullopt;
  return static_cast<std::size_t>(queued);
#else
  (void)descriptor;
  return std::nullopt;
#endif
}

}  // namespace quantoramics
