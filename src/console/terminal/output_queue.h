// What the terminal still holds of the bytes written to it: the query that
// lets a slow link finish one frame before the next is sent.
#ifndef QUANTORAMICS_CONSOLE_TERMINAL_OUTPUT_QUEUE_H_
#define QUANTORAMICS_CONSOLE_TERMINAL_OUTPUT_QUEUE_H_

#include <cstddef>
#include <optional>

namespace quantoramics {

// How many bytes written to the terminal on `descriptor` it has not sent on
// yet (TIOCOUTQ); nothing when the system cannot tell: no such query, or
// the query fails. One system call; async-signal-safe.
//
// A serial line counts them, and so do the BSDs' and macOS's
// pseudo-terminals. A Linux pseudo-terminal keeps no such count: it always
// answers 0, as if every byte had been sent.
std::optional<std::size_t> QueuedOutputBytes(int descriptor);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_TERMINAL_OUTPUT_QUEUE_H_
