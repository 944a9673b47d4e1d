/*
 * Turns console input records into queued keys on the program's thread, and screens into console
 * cells on the worker's. SendFrame passes a frame to the worker, whose Draw checks the window's
 * size, writes the changed cells and then places the cursor. While drawn_ is false, the next frame
 * that fits blanks the buffer and writes every cell. Waits and frames need the worker, which
 * Finish ends, so Finish comes last.
 */
#include "console/windows/windows_host.h"

#include <algorithm>
#include <string>
#include <vector>

#include "arithmetic/error_code.h"
#include "console/windows/console_attributes.h"
#include "console/windows/key_records.h"
#include "console/windows/console_quirks.h"

namespace quantoramics {

namespace {

// How often a computing program takes what was typed, as on a terminal.
constexpr auto kInputInterval = std::chrono::milliseconds(1);

// The status of a program whose console went away under it, as after a
// hangup on a terminal.
constexpr int kConsoleGoneStatus = 129;

// The cursor's height in percent of a cell: the PC's underline.
constexpr DWORD kCursorSize = 25;

bool SameCell(const CHAR_INFO& a, const CHAR_INFO& b) {
  return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

}  // namespace

WindowsHost::WindowsHost() : HostScheduler({.interval = kInputInterval}) {
  // The size is read before the worker exists, so window_ and drawn_ are not touched by two
  // threads at once.
  ReadWindowSize();
  worker_.emplace(ConsoleSession::Input(), [this](const Screen& screen) { Draw(screen); });
}

void WindowsHost::Bell() {
  DWORD written = 0;
  WriteConsoleW(ConsoleSession::Screen(), L"\a", 1, &written, nullptr);
}

void WindowsHost::WaitForInput(KeyQueue& queue, std::optional<std::chrono::milliseconds> timeout) {
  // A look without a wait asks the worker, not the console.
  if (timeout == std::chrono::milliseconds(0) && !worker_->InputPending()) {
    TakeBreaks(queue);
    return;
  }
  // An empty timeout is not equal to zero, so it waits here with INFINITE; a zero one with input
  // pending goes straight on to the read.
  if (timeout != std::chrono::milliseconds(0)) {
    const HANDLE waits[2] = {ConsoleSession::Input(), ConsoleSession::BreakEvent()};
    const DWORD wait = timeout ? static_cast<DWORD>(timeout->count()) : INFINITE;
    // A console that is gone can bring no more keys: the program ends as
    // after a hangup instead of waiting on it.
    if (WaitForMultipleObjects(2, waits, FALSE, wait) == WAIT_FAILED) {
      throw ProgramEnd{kConsoleGoneStatus};
    }
  }
  TakeConsoleInput(queue);
}

void WindowsHost::SettleInput(KeyQueue& queue) { TakeConsoleInput(queue); }

void WindowsHost::TakeConsoleInput(KeyQueue& queue) {
  // The records are read before the worker watches again: the other way round it could see the
  // same records and report input that is already gone.
  ReadRecords(queue);
  worker_->InputTaken();
  TakeBreaks(queue);
}

void WindowsHost::SendFrame(const Screen& screen, Clock::time_point, bool paced) {
  worker_->Draw(screen);
  // A computation goes on while its frame is drawn; any other frame is on
  // view before the program goes on.
  if (!paced) worker_->Flush();
}

void WindowsHost::Draw(const Screen& screen) {
  // The flag is cleared before the size is read, so a change that comes during the reading leaves
  // it set for the next frame.
  if (resized_.exchange(false)) ReadWindowSize();
  if (!window_.ShowsScreen(
          [this](const std::vector<std::string>& lines) { return ShowSizeNotice(lines); })) {
    return;
  }
  const HANDLE out = ConsoleSession::Screen();
  if (screen.blink_enabled != blink_enabled_) {
    blink_enabled_ = screen.blink_enabled;
    drawn_ = false;
  }
  if (!drawn_) {
    // A window larger than 80x25 shows nothing beside the screen.
    BlankBuffer(out);
    // A size notice hides the cursor without noting it in cursor_visible_; forgetting the cursor's
    // state makes PlaceCursor set both its position and its shape.
    cursor_known_ = false;
  }

  const bool cells_changed = DrawChangedCells(screen, out);
  PlaceCursor(screen, cells_changed, out);
}

bool WindowsHost::DrawChangedCells(const Screen& screen, HANDLE out) {
  // The rectangle that holds every changed cell.
  int top = kRows, bottom = -1, left = kColumns, right = -1;
  // Cells are compared as the console would show them, after glyph and attribute are worked out.
  // Changes at row 2, column 5 and row 4, column 3 give rows 2 to 4 and columns 3 to 5: nine cells
  // go out in one call, the unchanged ones with the values they already had.
  for (int row = 0; row < kRows; ++row) {
    const std::array<Cell, kColumns>& cells = screen.Row(row + 1);
    for (int column = 0; column < kColumns; ++column) {
      const Cell cell = cells[column];
      CHAR_INFO shown{};
      shown.Char.UnicodeChar = glyphs_.Glyph(cell.character);
      shown.Attributes = ConsoleAttribute(cell.attribute, blink_enabled_);
      if (drawn_ && SameCell(shown, shown_[row][column])) continue;
      shown_[row][column] = shown;
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  if (bottom < 0) return false;
  SMALL_RECT region{static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
                    static_cast<SHORT>(bottom)};
  const bool written =
      WriteConsoleOutputW(out, &shown_[0][0], COORD{kColumns, kRows},
                          COORD{static_cast<SHORT>(left), static_cast<SHORT>(top)}, &region);
  // Cells that did not reach the console leave it showing something else.
  drawn_ = written != 0;
  return true;
}

void WindowsHost::PlaceCursor(const Screen& screen, bool cells_changed, HANDLE out) {
  // The screen counts from 1 and the console from 0, and a column past the last is held on it: 81
  // becomes 80, then X 79.
  const int column = std::min(screen.cursor_column, kColumns);
  const COORD cursor{static_cast<SHORT>(column - 1), static_cast<SHORT>(screen.cursor_row - 1)};
  const bool moved = !cursor_known_ || cursor.X != cursor_.X || cursor.Y != cursor_.Y;
  if (moved) {
    SetConsoleCursorPosition(out, cursor);
    cursor_ = cursor;
  }
  if (QuirksOfThisConsole().show_cursor_to_place_it && !screen.cursor_visible &&
      (moved || cells_changed)) {
    const CONSOLE_CURSOR_INFO shown{kCursorSize, TRUE};
    SetConsoleCursorInfo(out, &shown);
    // Noted as visible so that the step below sees a difference and hides the cursor again, now in
    // its new place.
    cursor_visible_ = true;
  }
  if (!cursor_known_ || screen.cursor_visible != cursor_visible_) {
    const CONSOLE_CURSOR_INFO info{kCursorSize, screen.cursor_visible ? TRUE : FALSE};
    SetConsoleCursorInfo(out, &info);
    cursor_visible_ = screen.cursor_visible;
  }
  cursor_known_ = true;
}

void WindowsHost::ReadRecords(KeyQueue& queue) {
  const HANDLE in = ConsoleSession::Input();
  DWORD count = 0;
  // ReadConsoleInputW waits when there is no record, so the count is asked before each read.
  while (GetNumberOfConsoleInputEvents(in, &count) && count > 0) {
    INPUT_RECORD records[64];
    DWORD read = 0;
    if (!ReadConsoleInputW(in, records, std::min<DWORD>(count, 64), &read) || read == 0) break;
    for (DWORD index = 0; index < read; ++index) {
      const INPUT_RECORD& record = records[index];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized_ = true;
      if (record.EventType != KEY_EVENT) continue;
      const std::optional<Key> key = KeyFromRecord(record.Event.KeyEvent, glyphs_);
      if (!key) continue;
      // A held key can come as one record: a count of 3 queues three keys, and a count of 0 still
      // queues one.
      const int repeats = std::max<int>(1, record.Event.KeyEvent.wRepeatCount);
      for (int repeat = 0; repeat < repeats; ++repeat) queue.push_back(*key);
    }
  }
}

void WindowsHost::TakeBreaks(KeyQueue& queue) {
  for (int breaks = ConsoleSession::TakeBreaks(); breaks > 0; --breaks) {
    queue.push_back(Key::Character(code::kCtrlC));
  }
}

// Any change of size draws every cell again.
void WindowsHost::ReadWindowSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(ConsoleSession::Screen(), &info)) {
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (window_.Resize(width, height)) drawn_ = false;
  }
}

bool WindowsHost::ShowSizeNotice(const std::vector<std::string>& lines) {
  const HANDLE out = ConsoleSession::Screen();
  const std::optional<CONSOLE_SCREEN_BUFFER_INFO> info = BlankBuffer(out);
  if (!info) return false;
  // The notice starts at the window's corner, which need not be the buffer's: with Top 3 its lines
  // go to rows 3, 4 and on.
  SHORT row = info->srWindow.Top;
  for (const std::string& line : lines) {
    const std::wstring text(line.begin(), line.end());
    DWORD written = 0;
    WriteConsoleOutputCharacterW(out, text.data(), static_cast<DWORD>(text.size()),
                                 COORD{info->srWindow.Left, row++}, &written);
  }
  const CONSOLE_CURSOR_INFO hidden{kCursorSize, FALSE};
  SetConsoleCursorInfo(out, &hidden);
  drawn_ = false;
  return true;
}

void WindowsHost::Finish(const Screen& screen, int) {
  // The worker's thread ends first, so that no frame is drawn while the console is given back; the
  // text is written once the user's buffer is active again.
  worker_.reset();
  ConsoleSession::Restore();
  const std::wstring text = TextOfScreen<std::wstring>(
      screen, [this](std::uint8_t code) { return glyphs_.Glyph(code); });
  DWORD written = 0;
  WriteConsoleW(ConsoleSession::UserScreen(), text.data(), static_cast<DWORD>(text.size()),
                &written, nullptr);
}

}  // namespace quantoramics
