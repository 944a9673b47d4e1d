// The notice that a window too small for the screen shows in its place, in
// every host whose window can be smaller than the screen.
#ifndef QUANTORAMICS_CONSOLE_SIZE_NOTICE_H_
#define QUANTORAMICS_CONSOLE_SIZE_NOTICE_H_

#include <functional>
#include <string>
#include <vector>

#include "console/screen.h"

namespace quantoramics {

// The rows of "Quantoramics needs 80x25; this window is WxH." for a window
// of `width` columns and `height` rows (both 1 or more), wrapped word by
// word. Where the whole text does not fit, its first words are left out,
// down to the part that holds the two sizes, "80x25; this window is WxH.";
// where even that does not fit, it is broken inside words and cut after the
// last row.
std::vector<std::string> SizeNoticeLines(int width, int height);

// A host's window, which shows the screen while it holds 80x25 and the
// size notice in its place while it is smaller; the notice is drawn once
// each time the window comes to be, or stays, too small.
class WindowFit {
 public:
  // Takes the window's size (both 1 or more); true when it differs from the
  // size last taken, so that the next frame must draw every cell.
  bool Resize(int width, int height);
  // Whether the window holds the whole screen.
  bool Fits() const { return width_ >= kColumns && height_ >= kRows; }
  // Called before each frame: true when the screen can be shown. Otherwise
  // the notice's rows go to `show_notice`, unless they are on view already;
  // it returns whether they went out (a notice that did not is sent again
  // before the next frame).
  bool ShowsScreen(const std::function<bool(const std::vector<std::string>&)>& show_notice);

 private:
  int width_ = kColumns;
  int height_ = kRows;
  bool notice_shown_ = false;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_SIZE_NOTICE_H_
