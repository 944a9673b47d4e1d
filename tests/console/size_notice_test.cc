#include "console/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantoramics {

namespace {

TEST(SizeNoticeTest, WrapsByWordsAndKeepsTheSizesWhereTheWholeTextDoesNotFit) {
  using Lines = std::vector<std::string>;
  const struct {
    int width;
    int height;
    Lines lines;
  } cases[] = {
      {79, 25, {"Quantoramics needs 80x25; this window is 79x25."}},
      // Exactly full rows.
      {40, 5, {"Quantoramics needs 80x25; this window is", "40x5."}},
      {20, 5, {"Quantoramics needs", "80x25; this window", "is 20x5."}},
      {20, 3, {"Quantoramics needs", "80x25; this window", "is 20x3."}},
      // Too few rows, or a word longer than a row: the first words go.
      {20, 2, {"needs 80x25; this", "window is 20x2."}},
      {40, 1, {"needs 80x25; this window is 40x1."}},
      {30, 1, {"80x25; this window is 30x1."}},
      {10, 10, {"needs", "80x25;", "this", "window is", "10x10."}},
      {6, 5, {"80x25;", "this", "window", "is", "6x5."}},
      // Not even that: broken inside words, cut after the last row.
      {20, 1, {"80x25; this window"}},
      {4, 3, {"80x2", "5;", "this"}},
      {1, 1, {"8"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SizeNoticeLines(c.width, c.height), c.lines) << c.width << "x" << c.height;
  }
}

// The notice is drawn once while the window stays too small, again after
// each resize that leaves it too small and after one that did not go out,
// and never while the window holds the screen.
TEST(SizeNoticeTest, AWindowShowsTheNoticeOnceEachTimeItIsTooSmall) {
  WindowFit window;
  std::vector<std::string> shown;  // the first row of each notice drawn
  bool goes_out = true;
  const auto show = [&](const std::vector<std::string>& lines) {
    shown.push_back(lines.front());
    return goes_out;
  };
  const struct {
    int width, height;  // a resize to this before the frame, or none (0)
    bool fails;         // the notice does not go out
    bool shows_screen;
    std::size_t notices;  // notices drawn so far
  } frames[] = {
      {0, 0, false, true, 0},
      {79, 25, false, false, 1},
      {0, 0, false, false, 1},
      {79, 25, false, false, 2},  // the same size again: the terminal may have cleared it
      {60, 20, true, false, 3},
      {0, 0, false, false, 4},  // the one that failed is sent again
      {0, 0, false, false, 4},
      {80, 25, false, true, 4},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(testing::Message() << f.width << "x" << f.height << ", " << f.notices);
    if (f.width != 0) window.Resize(f.width, f.height);
    goes_out = !f.fails;
    EXPECT_EQ(window.ShowsScreen(show), f.shows_screen);
    EXPECT_EQ(shown.size(), f.notices);
  }
  EXPECT_EQ(shown.back(), "Quantoramics needs 80x25; this window is 60x20.");
  EXPECT_TRUE(window.Resize(100, 30));
  EXPECT_FALSE(window.Resize(100, 30));
}

}  // namespace

}  // namespace quantoramics
