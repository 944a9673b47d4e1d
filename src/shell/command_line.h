// The program's command line: only --help (or /?) and --version, read as
// GNU programs read theirs.
#ifndef QUANTORAMICS_SHELL_COMMAND_LINE_H_
#define QUANTORAMICS_SHELL_COMMAND_LINE_H_

#include <optional>

namespace quantoramics {

// Reads the options in `argv` in order, as getopt_long does (an option may
// be shortened while it stays unique, "--" ends the options, options and
// operands may be mixed); "/?" is --help, as Windows programs take it, on
// every platform alike. The first of --help and --version prints the
// usage or the version on standard output and ends the reading. An unknown
// option, an option with an argument or an operand is reported on standard
// error, followed by a line that points to --help. Gives the exit status
// when the program is to end at once: 0 after the usage or the version, 1
// when writing them failed (reported on standard error), 2 for a wrong
// command line; nothing when the program is to run.
std::optional<int> HandleCommandLine(int argc, char** argv);

// Says on standard error that standard input and output must be a terminal
// (or a console) for the program to run, and gives the exit status for
// that: 1.
int ReportNoTerminal();

}  // namespace quantoramics

#endif  // QUANTORAMICS_SHELL_COMMAND_LINE_H_
