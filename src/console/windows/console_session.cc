#include "console/windows/console_session.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>

#include "console/screen.h"
#include "console/windows/console_attributes.h"
#include "console/windows/console_quirks.h"

namespace quantoramics {

namespace {

// What the session changed and how it was before. The control handler runs
// on a thread of its own, so the one-time restore is decided atomically.
struct SavedConsole {
  HANDLE input{INVALID_HANDLE_VALUE};
  HANDLE user_screen{INVALID_HANDLE_VALUE};
  HANDLE screen{INVALID_HANDLE_VALUE};
  HANDLE break_event{nullptr};
  DWORD input_mode{0};
  DWORD user_screen_mode{0};
  UINT input_code_page{0};
  UINT output_code_page{0};
  CONSOLE_SCREEN_BUFFER_INFO user_screen_info{};
  CONSOLE_CURSOR_INFO user_cursor{};
  std::wstring user_title;
  bool window_changed = false;
};

SavedConsole saved;
std::atomic<bool> active{false};
std::atomic<int> breaks{0};

// Gives the console back as it was, once: true for the call that did.
bool RestoreConsole() {
  if (!active.exchange(false)) return false;
  if (QuirksOfThisConsole().blank_before_restore) {
    // The program's buffer blank, with the user's cursor in its place and
    // shape, which a terminal of a fresh window shows as the user's.
    if (BlankBuffer(saved.screen)) {
      const COORD& cursor = saved.user_screen_info.dwCursorPosition;
      const SMALL_RECT& window = saved.user_screen_info.srWindow;
      SetConsoleCursorPosition(saved.screen, COORD{static_cast<SHORT>(cursor.X - window.Left),
                                                   static_cast<SHORT>(cursor.Y - window.Top)});
      SetConsoleCursorInfo(saved.screen, &saved.user_cursor);
    }
  }
  SetConsoleActiveScreenBuffer(saved.user_screen);
  SetConsoleMode(saved.input, saved.input_mode);
  SetConsoleMode(saved.user_screen, saved.user_screen_mode);
  SetConsoleCP(saved.input_code_page);
  SetConsoleOutputCP(saved.output_code_page);
  SetConsoleTitleW(saved.user_title.c_str());
  if (saved.window_changed) {
    SetConsoleScreenBufferSize(saved.user_screen, saved.user_screen_info.dwSize);
    SetConsoleWindowInfo(saved.user_screen, TRUE, &saved.user_screen_info.srWindow);
  }
  return true;
}

BOOL WINAPI OnControl(DWORD type) {
  switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      // The program's own key, as on a terminal: the key wait takes it.
      breaks.fetch_add(1);
      SetEvent(saved.break_event);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The system ends the program when this returns. The handler stays
      // in place: it is running, and the program ends anyway.
      RestoreConsole();
      return FALSE;
    default:
      return FALSE;
  }
}

// Whether this program alone uses the console: a console made for it, as
// for a double-clicked program, whose window it may size.
bool ConsoleIsOwn() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

SHORT Width(const SMALL_RECT& window) { return static_cast<SHORT>(window.Right - window.Left + 1); }
SHORT Height(const SMALL_RECT& window) { return static_cast<SHORT>(window.Bottom - window.Top + 1); }

// Gives the program's buffer the window's size, and at least 80x25; sets
// the window to 80x25 where the console is the program's own.
void SizeScreen(HANDLE screen, const SMALL_RECT& user_window) {
  SHORT width = Width(user_window);
  SHORT height = Height(user_window);
  if (ConsoleIsOwn()) {
    const SMALL_RECT window{0, 0, static_cast<SHORT>(kColumns - 1), static_cast<SHORT>(kRows - 1)};
    // The window may not be larger than its buffer, nor the buffer smaller
    // than the window: shrink the window first where it is larger.
    if (width > kColumns || height > kRows) {
      SMALL_RECT smaller{0, 0, static_cast<SHORT>(std::min<int>(width, kColumns) - 1),
                         static_cast<SHORT>(std::min<int>(height, kRows) - 1)};
      SetConsoleWindowInfo(screen, TRUE, &smaller);
    }
    if (SetConsoleScreenBufferSize(screen, COORD{kColumns, kRows}) &&
        SetConsoleWindowInfo(screen, TRUE, &window)) {
      saved.window_changed = true;
      return;
    }
  }
  if (width < kColumns) width = kColumns;
  if (height < kRows) height = kRows;
  SetConsoleScreenBufferSize(screen, COORD{width, height});
}

// The console window's title, empty where it has none.
std::wstring ConsoleTitle() {
  // A title is shorter than 64 KiB with its terminating null.
  std::wstring title(32767, L'\0');
  title.resize(GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size() + 1)));
  return title;
}

}  // namespace

ConsoleSession::ConsoleSession() {
  // The program's own buffer first: without it nothing of the user's is
  // changed, and the program cannot run.
  saved.screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (saved.screen == INVALID_HANDLE_VALUE) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "cannot make a screen buffer on the console");
  }
  saved.input = GetStdHandle(STD_INPUT_HANDLE);
  saved.user_screen = GetStdHandle(STD_OUTPUT_HANDLE);
  saved.break_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  GetConsoleMode(saved.input, &saved.input_mode);
  GetConsoleMode(saved.user_screen, &saved.user_screen_mode);
  saved.input_code_page = GetConsoleCP();
  saved.output_code_page = GetConsoleOutputCP();
  GetConsoleScreenBufferInfo(saved.user_screen, &saved.user_screen_info);
  GetConsoleCursorInfo(saved.user_screen, &saved.user_cursor);
  saved.user_title = ConsoleTitle();

  SizeScreen(saved.screen, saved.user_screen_info.srWindow);
  // Only the bell is ever written as text; the cells go in as cells.
  SetConsoleMode(saved.screen, ENABLE_PROCESSED_OUTPUT);
  SetConsoleActiveScreenBuffer(saved.screen);
  // Keys as records, Ctrl+C one of them, no echo, no line editing, no mouse
  // selection; size changes as events.
  SetConsoleMode(saved.input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  // The window's title names the program, not the path it was started by.
  SetConsoleTitleW(L"Quantoramics");
  active = true;
  SetConsoleCtrlHandler(OnControl, TRUE);
}

void ConsoleSession::Restore() {
  if (!RestoreConsole()) return;
  // From here on a Ctrl+C or a closing window does to the program what it
  // does to any other.
  SetConsoleCtrlHandler(OnControl, FALSE);
}

HANDLE ConsoleSession::Input() { return saved.input; }
HANDLE ConsoleSession::Screen() { return saved.screen; }
HANDLE ConsoleSession::UserScreen() { return saved.user_screen; }
HANDLE ConsoleSession::BreakEvent() { return saved.break_event; }
int ConsoleSession::TakeBreaks() { return breaks.exchange(0); }

}  // namespace quantoramics
