// The built program on a terminal whose terminfo entry has a string of 300
// bytes, compiled with tic: the strings that switch the display back are
// sent whole, so the terminal leaves the alternate screen and shows its
// cursor again after a normal exit and after a signal alike.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

constexpr char kEntryName[] = "quantoramics-long-strings";

// Auto-wrap switched on 60 times over: 300 bytes that do no harm.
std::string LongAutoWrapOn() {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "\x1b[?7h";
  return text;
}

// A terminfo folder with the entry, made by tic; empty when tic is missing
// or fails.
class LongTerminfo {
 public:
  LongTerminfo() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "quantoramics-terminfo-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return;
    folder_ = folder;
    std::string smam;
    for (int i = 0; i < 60; ++i) smam += "\\E[?7h";
    std::ofstream(folder_ / "entry.src")
        << kEntryName << "|screen with a long auto-wrap string,\n"
        << "\tsmam=" << smam << ",\n\tuse=screen-256color,\n";
    const std::string command = "tic -o '" + folder_.string() + "' '" +
                                (folder_ / "entry.src").string() + "' >/dev/null 2>&1";
    compiled_ = std::system(command.c_str()) == 0;
  }
  ~LongTerminfo() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  bool compiled() const { return compiled_; }
  std::string folder() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
  bool compiled_ = false;
};

TEST(LongTerminfoTest, StringsOfAnyLengthAreSentWhole) {
  LongTerminfo terminfo;
  if (!terminfo.compiled()) GTEST_SKIP() << "tic is not installed or failed";
  const struct {
    const char* name;
    int signal_number;  // 0: ended with G and a key
  } cases[] = {
      {"normal exit", 0},
      {"SIGTERM", SIGTERM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminalOptions options;
    options.environment = {
        {"TERM", kEntryName}, {"TERMINFO", terminfo.folder()}, {"LC_ALL", "C.UTF-8"}};
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, options);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil("Hit letter of choice"));
    if (c.signal_number == 0) {
      ASSERT_TRUE(run.Send("g"));
      run.ReadFor(std::chrono::milliseconds(300));
      ASSERT_TRUE(run.Send("x"));
    } else {
      kill(run.pid(), c.signal_number);
    }
    const std::optional<int> status = run.WaitForEnd();
    ASSERT_TRUE(status.has_value());
    if (c.signal_number == 0) {
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal_number) << *status;
    }
    // The whole string, then the cursor shown and the alternate screen left.
    const std::string& output = run.output();
    const std::size_t wrap = output.rfind(LongAutoWrapOn());
    ASSERT_NE(wrap, std::string::npos) << "the 300-byte string was cut";
    const std::size_t cursor = output.find("\x1b[?25h", wrap);
    EXPECT_NE(cursor, std::string::npos) << "no cursor shown after it";
    EXPECT_NE(output.find("\x1b[?1049l", wrap), std::string::npos) << "alternate screen kept";
  }
}

}  // namespace

}  // namespace quantoramics
