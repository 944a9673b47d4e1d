// The one place where a failure raised by a dialogue is reported.
#ifndef QUANTORAMICS_SHELL_ERROR_TRAP_H_
#define QUANTORAMICS_SHELL_ERROR_TRAP_H_

#include "arithmetic/error_code.h"
#include "console/text_console.h"

namespace quantoramics {

// Reports `code` from the cursor ("Error  6  has occurred.", "Any key to try
// again.") and waits for a key. A failure while the report is shown writes
// its message text on a new line and ends the program with status 1.
void ErrorTrap(TextConsole& console, ErrorCode code);

}  // namespace quantoramics

#endif  // QUANTORAMICS_SHELL_ERROR_TRAP_H_
