// Starting the built program from a test's child process.
#ifndef QUANTORAMICS_TESTS_SUPPORT_PROGRAM_EXEC_H_
#define QUANTORAMICS_TESTS_SUPPORT_PROGRAM_EXEC_H_

#include <string>
#include <vector>

namespace quantoramics {

// Replaces this process with `program` and `arguments`; where the tests run
// under an emulator (a build for another machine), the program runs under
// it too. Ends the process with status 127 when the program cannot start.
[[noreturn]] void ExecProgram(const std::string& program,
                              const std::vector<std::string>& arguments = {});

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_PROGRAM_EXEC_H_
