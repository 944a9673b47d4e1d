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

}  // namespace

}  // namespace quantoramics
