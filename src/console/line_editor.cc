#include "console/line_editor.h"

#include <algorithm>
#include <cstdint>

#include "arithmetic/error_code.h"

namespace quantoramics {

namespace {

bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Control keys that the editor stores like any character, shown by their glyph.
bool IsStoredControl(std::uint8_t code) {
  switch (code) {
    case 1: case 4: case 15: case 16: case 17: case 19:
    case 22: case 23: case 24: case 25: case 26:
      return true;
    default:
      return false;
  }
}

bool IsFunctionKey(std::uint8_t scan_code) {
  return (scan_code >= scan::kF1 && scan_code <= scan::kF10) || scan_code == scan::kF11 ||
         scan_code == scan::kF12;
}

// What a key does to the line.
enum class Action {
  kType, kEnter, kBackspace, kDelete, kErase, kLeft, kRight, kHome, kEnd, kWordLeft,
  kWordRight, kDeleteToEnd, kToggleInsert, kTab, kBreak, kIgnore, kBell,
};

Action ActionOf(const KeyText& key) {
  if (key.size() == 2) {
    switch (key.second()) {
      case scan::kDelete: return Action::kDelete;
      case scan::kLeft: return Action::kLeft;
      case scan::kRight: return Action::kRight;
      case scan::kHome: return Action::kHome;
      case scan::kEnd: return Action::kEnd;
      case scan::kCtrlLeft: return Action::kWordLeft;
      case scan::kCtrlRight: return Action::kWordRight;
      case scan::kCtrlEnd: return Action::kDeleteToEnd;
      case scan::kInsert: return Action::kToggleInsert;
      default: return IsFunctionKey(key.second()) ? Action::kIgnore : Action::kBell;
    }
  }
  const std::uint8_t character = key.first();
  switch (character) {
    case code::kEnter: return Action::kEnter;
    case code::kBackspace: return Action::kBackspace;
    case code::kEsc: case code::kCtrlU: return Action::kErase;
    case code::kCtrlK: return Action::kHome;
    case code::kCtrlN: return Action::kEnd;
    case code::kCtrlB: return Action::kWordLeft;
    case code::kCtrlF: return Action::kWordRight;
    case code::kCtrlE: return Action::kDeleteToEnd;
    case code::kCtrlR: return Action::kToggleInsert;
    case code::kTab: return Action::kTab;
    case code::kCtrlC: return Action::kBreak;
    case code::kCtrlJ: case code::kCtrlT: return Action::kIgnore;
    default: break;
  }
  if (character >= 32 || IsStoredControl(character)) return Action::kType;
  return Action::kBell;
}

// The keys that leave insert mode before they act.
bool EndsInsertMode(Action action, const KeyText& key) {
  switch (action) {
    case Action::kEnter: case Action::kErase: case Action::kLeft: case Action::kRight:
    case Action::kHome: case Action::kEnd: case Action::kWordLeft: case Action::kWordRight:
    case Action::kDeleteToEnd: case Action::kBreak:
      return true;
    case Action::kIgnore:
      return key.Is(static_cast<char>(code::kCtrlJ));
    default:
      return false;
  }
}

// Shows the cursor while the editor lives, hides it on every way out.
class VisibleCursor {
 public:
  explicit VisibleCursor(TextConsole& console) : console_(console) {
    console_.SetCursorVisible(true);
  }
  ~VisibleCursor() { console_.SetCursorVisible(false); }
  VisibleCursor(const VisibleCursor&) = delete;
  VisibleCursor& operator=(const VisibleCursor&) = delete;

 private:
  TextConsole& console_;
};

}  // namespace

// One line being typed, shown on the screen from where the prompt left the
// cursor. The console lets it place the cursor and write cells unchecked.
class LineEditor {
 public:
  explicit LineEditor(TextConsole& console) : console_(console) {
    if (console.cursor_column() > kColumns) console.LineEnd();
    start_row_ = console.cursor_row();
    start_column_ = console.cursor_column();
  }

  std::string Run() {
    VisibleCursor cursor_shown(console_);
    for (;;) {
      const KeyText key = console_.WaitForKey();
      const Action action = ActionOf(key);
      if (EndsInsertMode(action, key)) insert_ = false;
      if (action == Action::kEnter) return line_;
      if (action == Action::kBreak) Break();
      Apply(action, key);
      Show();
    }
  }

 private:
  void Apply(Action action, const KeyText& key) {
    switch (action) {
      case Action::kType: Type(static_cast<char>(key.first())); break;
      case Action::kBackspace:
        if (cursor_ > 0) {
          line_.erase(--cursor_, 1);
        } else if (!line_.empty()) {
          line_.erase(0, 1);
        }
        break;
      case Action::kDelete:
        if (cursor_ < line_.size()) line_.erase(cursor_, 1);
        break;
      case Action::kErase: line_.clear(); cursor_ = 0; break;
      case Action::kLeft: if (cursor_ > 0) --cursor_; break;
      case Action::kRight:
        if (cursor_ < line_.size()) {
          ++cursor_;
        } else if (Room()) {
          line_ += ' ';
          ++cursor_;
        }
        break;
      case Action::kHome: cursor_ = 0; break;
      case Action::kEnd: cursor_ = line_.size(); break;
      case Action::kWordLeft:
        while (cursor_ > 0 && !IsWordCharacter(line_[cursor_ - 1])) --cursor_;
        while (cursor_ > 0 && IsWordCharacter(line_[cursor_ - 1])) --cursor_;
        break;
      case Action::kWordRight:
        while (cursor_ < line_.size() && IsWordCharacter(line_[cursor_])) ++cursor_;
        while (cursor_ < line_.size() && !IsWordCharacter(line_[cursor_])) ++cursor_;
        break;
      case Action::kDeleteToEnd: line_.erase(cursor_); break;
      case Action::kToggleInsert: insert_ = !insert_; break;
      case Action::kTab:
        do {
          if (!Type(' ')) break;
        } while (cursor_ % 8 != 0);
        break;
      case Action::kBell: console_.Beep(); break;
      case Action::kEnter: case Action::kBreak: case Action::kIgnore: break;
    }
  }

  // Stores `c` at the cursor in the current mode; false (after the bell) when
  // the line is full.
  bool Type(char c) {
    if (!insert_ && cursor_ < line_.size()) {
      line_[cursor_++] = c;
      return true;
    }
    if (!Room()) return false;
    line_.insert(cursor_++, 1, c);
    return true;
  }

  // True if one more character fits; rings the bell otherwise.
  bool Room() {
    if (line_.size() < static_cast<std::size_t>(kMaxLineLength)) return true;
    console_.Beep();
    return false;
  }

  // Moves the cursor to the end of the line, writes "*Break*" and ends the program.
  [[noreturn]] void Break() {
    PlaceCursor(line_.size());
    for (char c : std::string_view("*Break*")) console_.PutCharacter(static_cast<std::uint8_t>(c));
    throw ProgramEnd{0};
  }

  // The row and column of line index `index`; the end of a line that fills
  // its last row exactly is column 81 of that row, as after any output.
  std::pair<int, int> PositionOf(std::size_t index) const {
    const std::size_t offset = static_cast<std::size_t>(start_column_ - 1) + index;
    if (index > 0 && index == line_.size() && offset % kColumns == 0) {
      return {start_row_ + static_cast<int>(offset / kColumns) - 1, kColumns + 1};
    }
    return {start_row_ + static_cast<int>(offset / kColumns),
            static_cast<int>(offset % kColumns) + 1};
  }

  // Scrolls rows 1..24 until the cell of line index `index` is on the screen.
  void KeepOnScreen(std::size_t index) {
    while (start_row_ > 1 && start_row_ <= kLastScrollingRow &&
           PositionOf(index).first > kLastScrollingRow) {
      console_.ScrollUp();
      --start_row_;
    }
  }

  void PlaceCursor(std::size_t index) {
    KeepOnScreen(index);
    const auto [row, column] = PositionOf(index);
    console_.PlaceCursor(std::min(row, kRows), column);
  }

  // Redraws the line, blanks what a longer earlier version covered, and puts
  // the cursor at the editing position.
  void Show() {
    const std::size_t cells = std::max(line_.size(), shown_);
    if (cells > 0) KeepOnScreen(cells - 1);
    KeepOnScreen(cursor_);
    for (std::size_t i = 0; i < cells; ++i) {
      const std::size_t offset = static_cast<std::size_t>(start_column_ - 1) + i;
      const int row = start_row_ + static_cast<int>(offset / kColumns);
      if (row > kRows) break;
      const char shown = i < line_.size() ? line_[i] : ' ';
      console_.WriteCell(row, static_cast<int>(offset % kColumns) + 1,
                         static_cast<std::uint8_t>(shown));
    }
    shown_ = line_.size();
    PlaceCursor(cursor_);
  }

  TextConsole& console_;
  std::string line_;
  std::size_t cursor_ = 0;
  std::size_t shown_ = 0;
  bool insert_ = false;
  int start_row_ = 1;
  int start_column_ = 1;
};

std::string EditLine(TextConsole& console) {
  LineEditor editor(console);
  return editor.Run();
}

}  // namespace quantoramics
