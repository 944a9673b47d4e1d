#include "console/size_notice.h"

#include <cstddef>

namespace quantoramics {

namespace {

// The words of the notice from this one on hold both sizes.
constexpr std::size_t kSizesStart = 2;

// `words` from `first` on, wrapped into rows of `width`; a word longer
// than a row is broken.
std::vector<std::string> Wrap(const std::vector<std::string>& words, std::size_t first,
                              std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t index = first; index < words.size(); ++index) {
    std::string word = words[index];
    if (!line.empty() && line.size() + 1 + word.size() <= width) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    for (; word.size() > width; word.erase(0, width)) lines.push_back(word.substr(0, width));
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Whether `words` from `first` on fit `width` columns and `height` rows
// without breaking a word.
bool Fits(const std::vector<std::string>& words, std::size_t first, std::size_t width,
          std::size_t height) {
  for (std::size_t index = first; index < words.size(); ++index) {
    if (words[index].size() > width) return false;
  }
  return Wrap(words, first, width).size() <= height;
}

}  // namespace

std::vector<std::string> SizeNoticeLines(int width, int height) {
  const std::vector<std::string> words = {
      "Quantoramics", "needs", "80x25;", "this", "window", "is",
      std::to_string(width) + "x" + std::to_string(height) + "."};
  const auto columns = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  for (std::size_t first = 0; first <= kSizesStart; ++first) {
    if (Fits(words, first, columns, rows)) return Wrap(words, first, columns);
  }
  std::vector<std::string> lines = Wrap(words, kSizesStart, columns);
  if (lines.size() > rows) lines.resize(rows);
  return lines;
}

bool WindowFit::Resize(int width, int height) {
  const bool changed = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  // A window that was resized and is too small has been cleared or rewrapped:
  // the notice is drawn again for its new size.
  if (!Fits()) notice_shown_ = false;
  return changed;
}

bool WindowFit::ShowsScreen(
    const std::function<bool(const std::vector<std::string>&)>& show_notice) {
  if (Fits()) return true;
  if (!notice_shown_) notice_shown_ = show_notice(SizeNoticeLines(width_, height_));
  return false;
}

}  // namespace quantoramics
