/*
 * Saves the source text in a fresh folder and has tic compile it there through the shell.
 */
#include "support/terminfo_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>

namespace quantoramics {

TerminfoFolder::TerminfoFolder(std::string_view source) {
  std::string folder =
      (std::filesystem::temp_directory_path() / "quantoramics-terminfo-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return;
  folder_ = folder;
  const std::filesystem::path file = folder_ / "entries.src";
  // The temporary stream closes at the semicolon, so tic reads the whole text.
  std::ofstream(file) << source;
  const std::string command =
      "tic -o '" + folder_.string() + "' '" + file.string() + "' >/dev/null 2>&1";
  compiled_ = std::system(command.c_str()) == 0;
}

TerminfoFolder::~TerminfoFolder() {
  // Empty when mkdtemp failed, leaving nothing to remove.
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

}  // namespace quantoramics
