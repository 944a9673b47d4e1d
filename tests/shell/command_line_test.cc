// The built program's command line: what it writes to standard output and
// standard error, and its exit status, for each kind of command line.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/program_exec.h"

namespace quantoramics {

namespace {

// Where the program's standard output goes.
enum class Output { kCaptured, kFullDisk, kClosedPipe };

struct Result {
  std::string out;
  std::string err;
  // An exit status lies between 0 and 255, so -1 can't be taken for one and fails every row of the
  // table below.
  int status = -1;  // exit status; -1 when killed by a signal
};

// The child writes through a descriptor that shares its file offset with `file`, so the offset
// stands behind the last byte written. Without the rewind nothing would be read.
std::string ReadAll(std::FILE* file) {
  std::string text;
  std::rewind(file);
  // `c` is an int so that a byte 0xFF stays distinct from EOF.
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Runs the program with `arguments`, standard input not a terminal.
Result RunWithArguments(const std::vector<std::string>& arguments, Output output) {
  // Files rather than pipes collect the output: the child can write any amount while the parent
  // only waits, and neither blocks the other.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int pipe_ends[2] = {-1, -1};
  // The reading end is closed before the fork, so no process holds it and the child's first write
  // already finds the pipe broken.
  if (output == Output::kClosedPipe && pipe(pipe_ends) == 0) close(pipe_ends[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    // Input is never a terminal, even when the tests are started from one; the rows that expect
    // `no_terminal` rely on it.
    const int input = open("/dev/null", O_RDONLY);
    // Every write to /dev/full fails with ENOSPC, which gives the "No space left on device" of the
    // table.
    const int stdout_target = output == Output::kCaptured   ? fileno(out)
                              : output == Output::kFullDisk ? open("/dev/full", O_WRONLY)
                                                            : pipe_ends[1];
    dup2(input, STDIN_FILENO);
    dup2(stdout_target, STDOUT_FILENO);
    dup2(fileno(err), STDERR_FILENO);
    // An ignored signal stays ignored across exec, so the outcome would depend on how the tests
    // were started. With the default action, a program that does nothing about SIGPIPE is killed
    // and gives -1 instead of the expected message and status 1.
    signal(SIGPIPE, SIG_DFL);
    // With this variable set, getopt_long stops at the first operand, and the row "foo --version"
    // would not reach its option.
    unsetenv("POSIXLY_CORRECT");
    ExecProgram(QUANTORAMICS_PROGRAM, arguments);
  }
  // The parent's copy of the writing end would otherwise stay open after each closed-pipe run.
  if (pipe_ends[1] >= 0) close(pipe_ends[1]);
  int status = 0;
  // The files are complete only once the child has ended, so the wait comes before both reads.
  waitpid(pid, &status, 0);
  Result result{ReadAll(out), ReadAll(err), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  std::fclose(out);
  std::fclose(err);
  return result;
}

// What standard output is to hold.
enum class Shown { kNothing, kUsage, kVersion };

constexpr char kTryHelp[] = "Try 'quantoramics --help' for more information.\n";

// Each row runs the program in a new process and compares its status, standard error and standard
// output. The checks are EXPECT, not ASSERT, so one failing row does not hide the rows after it.
TEST(CommandLineTest, OptionsOperandsAndFailedWrites) {
  const std::string try_help = kTryHelp;
  const std::string no_terminal =
      "quantoramics: needs a terminal (standard input and output must be a terminal)\n";
  // The status tells the stages apart: 2 for a wrong command line, 1 when the command line was
  // accepted but the terminal or the writing failed, 0 otherwise. Only the rows with status 2 end
  // in `try_help`.
  const struct {
    std::vector<std::string> arguments;
    Output output;
    Shown shown;
    std::string err;
    int status;
  } cases[] = {
      {{"--help"}, Output::kCaptured, Shown::kUsage, "", 0},
      {{"--version"}, Output::kCaptured, Shown::kVersion, "", 0},
      // Unique abbreviations, as getopt_long reads them.
      {{"--he"}, Output::kCaptured, Shown::kUsage, "", 0},
      {{"--vers"}, Output::kCaptured, Shown::kVersion, "", 0},
      // The first of --help and --version wins; nothing after it is read.
      {{"--help", "--version"}, Output::kCaptured, Shown::kUsage, "", 0},
      {{"--version", "--help"}, Output::kCaptured, Shown::kVersion, "", 0},
      {{"--help", "--bogus"}, Output::kCaptured, Shown::kUsage, "", 0},
      {{"foo", "--version"}, Output::kCaptured, Shown::kVersion, "", 0},
      // Windows' way of asking for the help, wherever an option may stand.
      {{"/?"}, Output::kCaptured, Shown::kUsage, "", 0},
      {{"/?", "--version"}, Output::kCaptured, Shown::kUsage, "", 0},
      {{"--version", "/?"}, Output::kCaptured, Shown::kVersion, "", 0},
      {{"foo", "/?"}, Output::kCaptured, Shown::kUsage, "", 0},
      // Wrong command lines.
      {{"--bogus"},
       Output::kCaptured,
       Shown::kNothing,
       "quantoramics: unrecognized option '--bogus'\n" + try_help,
       2},
      {{"--bogus", "--help"},
       Output::kCaptured,
       Shown::kNothing,
       "quantoramics: unrecognized option '--bogus'\n" + try_help,
       2},
      {{"--bogus=1"},
       Output::kCaptured,
       Shown::kNothing,
       "quantoramics: unrecognized option '--bogus=1'\n" + try_help,
       2},
      {{"--help=yes"},
       Output::kCaptured,
       Shown::kNothing,
       "quantoramics: option '--help' doesn't allow an argument\n" + try_help,
       2},
      {{"-x"}, Output::kCaptured, Shown::kNothing,
       "quantoramics: invalid option -- 'x'\n" + try_help, 2},
      {{"-hV"}, Output::kCaptured, Shown::kNothing,
       "quantoramics: invalid option -- 'h'\n" + try_help, 2},
      {{"foo"}, Output::kCaptured, Shown::kNothing,
       "quantoramics: extra operand 'foo'\n" + try_help, 2},
      {{"foo", "bar"}, Output::kCaptured, Shown::kNothing,
       "quantoramics: extra operand 'foo'\n" + try_help, 2},
      {{"--", "--help"}, Output::kCaptured, Shown::kNothing,
       "quantoramics: extra operand '--help'\n" + try_help, 2},
      {{"-"}, Output::kCaptured, Shown::kNothing,
       "quantoramics: extra operand '-'\n" + try_help, 2},
      {{"--", "/?"}, Output::kCaptured, Shown::kNothing,
       "quantoramics: extra operand '/?'\n" + try_help, 2},
      {{"/?x"}, Output::kCaptured, Shown::kNothing,
       "quantoramics: extra operand '/?x'\n" + try_help, 2},
      {{"/?", "--bogus"}, Output::kCaptured, Shown::kUsage, "", 0},
      {{"/?"}, Output::kFullDisk, Shown::kNothing,
       "quantoramics: write error: No space left on device\n", 1},
      // A right command line, then the terminal is looked at.
      {{}, Output::kCaptured, Shown::kNothing, no_terminal, 1},
      {{"--"}, Output::kCaptured, Shown::kNothing, no_terminal, 1},
      // The usage or version could not be written.
      {{"--help"}, Output::kFullDisk, Shown::kNothing,
       "quantoramics: write error: No space left on device\n", 1},
      {{"--version"}, Output::kFullDisk, Shown::kNothing,
       "quantoramics: write error: No space left on device\n", 1},
      {{"--version"}, Output::kClosedPipe, Shown::kNothing,
       "quantoramics: write error: Broken pipe\n", 1},
  };
  for (const auto& c : cases) {
    // The trace spells the row as a shell would, for example "quantoramics --help >/dev/full". It
    // lasts to the end of the loop body, so each failed check names its row.
    std::string line = "quantoramics";
    for (const std::string& argument : c.arguments) line += " " + argument;
    if (c.output == Output::kFullDisk) line += " >/dev/full";
    if (c.output == Output::kClosedPipe) line += " | (closed)";
    SCOPED_TRACE(line);
    const Result result = RunWithArguments(c.arguments, c.output);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    switch (c.shown) {
      case Shown::kNothing:
        // With a full disk or a closed pipe the temporary file is not the program's output and
        // stays empty; there the message and the status are the real check.
        EXPECT_EQ(result.out, "");
        break;
      case Shown::kUsage:
        // Only the first line and the end of the last are fixed, so the text between them can
        // change without touching this test. The output is added to the failure because
        // EXPECT_TRUE alone would not show it.
        EXPECT_TRUE(result.out.starts_with("Usage: quantoramics [OPTION]\n")) << result.out;
        EXPECT_TRUE(result.out.ends_with("--version  output version information and exit\n"))
            << result.out;
        break;
      case Shown::kVersion:
        // The literals are joined at compile time, so QUANTORAMICS_VERSION must be a string
        // literal.
        EXPECT_EQ(result.out, "quantoramics " QUANTORAMICS_VERSION "\n");
        break;
    }
  }
}

}  // namespace

}  // namespace quantoramics
