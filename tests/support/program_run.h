// Whole-program runs for screen tests, fuzzers, the soak test and benchmarks,
// key streams made from bytes, and the checks that the screen must pass
// after every run.
#ifndef QUANTORAMICS_TESTS_SUPPORT_PROGRAM_RUN_H_
#define QUANTORAMICS_TESTS_SUPPORT_PROGRAM_RUN_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_console.h"
#include "support/scripted_host.h"

namespace quantoramics {

// Empty polls a run may make once its keys are used up: enough for a polling
// loop to be seen running, few enough that a run ending in one stays short.
constexpr long kShortEmptyPollLimit = 10'000;

// Queues the keys that `bytes` stand for. A 0 byte and a non-zero scan code
// make a key without a character; two 0 bytes and a count make a pause of
// 100 times that many empty polls; every other byte is its character key.
void QueueKeyBytes(ScriptedHost& host, std::string_view bytes);

// Runs the whole program until it ends (giving its exit status) or its keys
// are used up (giving nothing).
std::optional<int> RunWholeProgram(TextConsole& console);

// What is wrong with the console after a run, or an empty text when nothing
// is: the cursor outside rows 1..25 or columns 1..81, the cursor still shown
// outside line typing, or a cell colour that no part of the program writes.
std::string ScreenFault(const TextConsole& console);

// Runs `body` until it returns or the script is used up; a failure it raises
// is reported by the error trap, as the menu would.
void RunUntilScriptEnds(TextConsole& console, const std::function<void(TextConsole&)>& body);

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_PROGRAM_RUN_H_
