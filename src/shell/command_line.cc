#include "shell/command_line.h"

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace quantoramics {

namespace {

// The name every message starts with, whatever path the program was
// started by.
constexpr char kProgramName[] = "quantoramics";

constexpr char kUsage[] =
    "Usage: quantoramics [OPTION]\n"
    "An interactive numeric utility for an 80x25 terminal: lottery odds, base\n"
    "conversion, combinations and permutations, greatest common divisor and\n"
    "least common multiple, binomial odds and a screen effect. It takes no\n"
    "arguments; choose from its menu with the letter keys.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n";

constexpr char kVersion[] = "quantoramics " QUANTORAMICS_VERSION "\n";

constexpr char kTryHelp[] = "Try 'quantoramics --help' for more information.\n";

// Writes all of `text` to standard output: 0 when it worked, 1 after
// reporting the failure (a full disk, a closed pipe) on standard error.
int WriteOut(std::string_view text) {
#ifdef SIGPIPE
  // A closed pipe is then a failed write to report, not a silent end.
  // (Windows has no SIGPIPE: there a write to a closed pipe just fails.)
  std::signal(SIGPIPE, SIG_IGN);
#endif
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      std::fprintf(stderr, "%s: write error: %s\n", kProgramName,
                   std::strerror(written < 0 ? errno : EIO));
      return 1;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// The values getopt_long gives for the long options: beyond every
// character, so that a wrong short option is told apart from them.
constexpr int kHelpOption = 256;
constexpr int kVersionOption = 257;

// Reports the wrong option that getopt_long has just met, in the words of
// GNU's getopt_long, whatever C library reads the options.
void ReportWrongOption(char* const* arguments) {
  if (optopt == kHelpOption || optopt == kVersionOption) {
    std::fprintf(stderr, "%s: option '--%s' doesn't allow an argument\n", kProgramName,
                 optopt == kHelpOption ? "help" : "version");
  } else if (optopt != 0) {
    std::fprintf(stderr, "%s: invalid option -- '%c'\n", kProgramName, optopt);
  } else {
    std::fprintf(stderr, "%s: unrecognized option '%s'\n", kProgramName, arguments[optind - 1]);
  }
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
  if (argc < 1) return std::nullopt;  // started without even a name
  // getopt_long reorders the arguments it reads: it reads a copy, which
  // starts with the program's name.
  std::vector<char*> arguments(argv, argv + argc);
  std::vector<char> name(kProgramName, kProgramName + sizeof kProgramName);
  arguments[0] = name.data();
  arguments.push_back(nullptr);
  // "/?", Windows' way of asking a program for its help, is read as --help
  // where an option may stand (not after "--").
  static char help_option[] = "--help";
  for (int index = 1; index < argc && std::string_view(arguments[index]) != "--"; ++index) {
    if (std::string_view(arguments[index]) == "/?") arguments[index] = help_option;
  }
  static const option kOptions[] = {
      {"help", no_argument, nullptr, kHelpOption},
      {"version", no_argument, nullptr, kVersionOption},
      {nullptr, 0, nullptr, 0},
  };
  optind = 0;  // starts the reading afresh
  opterr = 0;  // the messages are the program's own
  for (;;) {
    switch (getopt_long(argc, arguments.data(), "", kOptions, nullptr)) {
      case -1:
        if (optind < argc) {
          std::fprintf(stderr, "%s: extra operand '%s'\n%s", kProgramName, arguments[optind],
                       kTryHelp);
          return 2;
        }
        return std::nullopt;
      case kHelpOption:
        return WriteOut(kUsage);
      case kVersionOption:
        return WriteOut(kVersion);
      default:
        ReportWrongOption(arguments.data());
        std::fputs(kTryHelp, stderr);
        return 2;
    }
  }
}

int ReportNoTerminal() {
  std::fputs("quantoramics: needs a terminal (standard input and output must be a terminal)\n",
             stderr);
  return 1;
}

}  // namespace quantoramics
