// Terminfo entries of a test's own, compiled by tic into a folder that a run
// names in TERMINFO, which terminfo searches before the system's entries.
#ifndef QUANTORAMICS_TESTS_SUPPORT_TERMINFO_FOLDER_H_
#define QUANTORAMICS_TESTS_SUPPORT_TERMINFO_FOLDER_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace quantoramics {

// A new folder in the system's temporary folder, with `source` (terminfo
// source text, whose entries may `use=` the system's) compiled into it;
// removed with all it holds when this is destroyed.
class TerminfoFolder {
 public:
  explicit TerminfoFolder(std::string_view source);
  ~TerminfoFolder();
  TerminfoFolder(const TerminfoFolder&) = delete;
  TerminfoFolder& operator=(const TerminfoFolder&) = delete;

  // False when the folder could not be made, or tic is missing or failed.
  bool compiled() const { return compiled_; }
  // The folder, for TERMINFO.
  std::string path() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
  bool compiled_ = false;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_TERMINFO_FOLDER_H_
