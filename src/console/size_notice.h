// The notice that a window too small for the screen shows in its place, in
// every host whose window can be smaller than the screen.
#ifndef QUANTORAMICS_CONSOLE_SIZE_NOTICE_H_
#define QUANTORAMICS_CONSOLE_SIZE_NOTICE_H_

#include <string>
#include <vector>

namespace quantoramics {

// The rows of "Quantoramics needs 80x25; this window is WxH." for a window
// of `width` columns and `height` rows (both 1 or more), wrapped word by
// word. Where the whole text does not fit, its first words are left out,
// down to the part that holds the two sizes, "80x25; this window is WxH.";
// where even that does not fit, it is broken inside words and cut after the
// last row.
std::vector<std::string> SizeNoticeLines(int width, int height);

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_SIZE_NOTICE_H_
