#include "console/terminal/terminal_traits.h"

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace quantoramics {

namespace {

// Terminal types that the system's terminfo has none like: each lacks one
// of the abilities the program looks for.
constexpr char kTestEntries[] =
    "qt-nocup|clears but cannot address the cursor,\n"
    "\tclear=\\E[H\\E[J, cols#80, lines#25,\n"
    "qt-noclear|addresses the cursor but cannot clear,\n"
    "\tcup=\\E[%i%p1%d;%p2%dH, cols#80, lines#25,\n"
    "qt-nosetab|eight foreground colours only,\n"
    "\tcolors#8, setaf=\\E[3%p1%dm, rev=\\E[7m,\n"
    "\tclear=\\E[H\\E[J, cup=\\E[%i%p1%d;%p2%dH,\n"
    "qt-4colours|four colours,\n"
    "\tcolors#4, setaf=\\E[3%p1%dm, setab=\\E[4%p1%dm, rev=\\E[7m,\n"
    "\tclear=\\E[H\\E[J, cup=\\E[%i%p1%d;%p2%dH,\n"
    "qt-plain|no colours and no reverse video,\n"
    "\tclear=\\E[H\\E[J, cup=\\E[%i%p1%d;%p2%dH,\n";

// Compiles kTestEntries into a terminfo folder of its own and names it in
// TERMINFO, which is searched before the system's entries.
class TerminalTraitsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("quantoramics-terminfo-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    const std::filesystem::path source = folder_ / "entries.ti";
    std::ofstream(source) << kTestEntries;
    const std::string command =
        "tic -o '" + folder_.string() + "' '" + source.string() + "' >/dev/null 2>&1";
    compiled_ = std::system(command.c_str()) == 0;
    setenv("TERMINFO", folder_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TERMINFO");
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  bool compiled_ = false;
};

TEST_F(TerminalTraitsTest, ReadsAbilitiesFromTheEntryOfTerm) {
  struct Case {
    std::optional<const char*> term;  // nothing: TERM not set
    bool full_screen;
    bool colours;
    bool reverse_video;
  };
  const Case cases[] = {
      {"dumb", false, false, false},
      {"qt-nocup", false, false, false},
      {"qt-noclear", false, false, false},
      {"vt100", true, false, true},
      {"xterm-mono", true, false, true},
      {"qt-plain", true, false, false},
      {"qt-nosetab", true, false, true},
      {"qt-4colours", true, false, true},
      {"ansi", true, true, true},
      {"xterm-256color", true, true, true},
      // Unknown to terminfo, or no TERM at all: the ANSI fallback.
      {"no-such-terminal", true, true, true},
      {std::nullopt, true, true, true},
  };
  ASSERT_TRUE(compiled_) << "tic could not compile the test entries";
  for (const Case& c : cases) {
    const std::string name = c.term ? *c.term : "(unset)";
    SCOPED_TRACE(name);
    if (c.term) {
      setenv("TERM", *c.term, 1);
    } else {
      unsetenv("TERM");
    }
    const TerminalTraits traits = QueryTerminalTraits();
    EXPECT_EQ(traits.name, c.term ? *c.term : "");
    EXPECT_EQ(traits.full_screen, c.full_screen);
    EXPECT_EQ(traits.ansi.colours, c.colours);
    EXPECT_EQ(traits.ansi.reverse_video, c.reverse_video);
  }
}

}  // namespace

}  // namespace quantoramics
