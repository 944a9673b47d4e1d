/*
 * Builds an argument list whose first word is the file to execute, the emulator when one is
 * configured, and replaces the process image with it.
 */
#include "support/program_exec.h"

#include <unistd.h>

namespace quantoramics {

void ExecProgram(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
#ifdef QUANTORAMICS_EMULATOR
  words.push_back(QUANTORAMICS_EMULATOR);
#endif
  words.push_back(program);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // execv finds the end of the list by this null pointer.
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace quantoramics
