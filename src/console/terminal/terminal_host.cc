#include "console/terminal/terminal_host.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {
termios saved_mode;

void Present(const Screen& screen) {
  std::string frame = "\x1b[H";
  for (int row = 1; row <= kRows; ++row) {
    frame += "\x1b[" + std::to_string(row) + ";1H";
    for (int column = 1; column <= kColumns; ++column) {
      unsigned char c = screen.At(row, column).character;
      frame += (c >= 32 && c < 127) ? static_cast<char>(c) : '#';
    }
  }
  frame += "\x1b[" + std::to_string(screen.cursor_row) + ";" +
           std::to_string(screen.cursor_column > 80 ? 80 : screen.cursor_column) + "H";
  (void)!write(1, frame.data(), frame.size());
}

void ReadKeys(KeyQueue& queue, int timeout_ms) {
  pollfd fd{0, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return;
  unsigned char buffer[64];
  const ssize_t n = read(0, buffer, sizeof buffer);
  for (ssize_t i = 0; i < n; ++i) {
    unsigned char c = buffer[i] == 127 ? 8 : buffer[i];
    queue.push_back(Key::Character(c));
  }
}
}  // namespace

TerminalHost::TerminalHost() {
  tcgetattr(0, &saved_mode);
  termios raw = saved_mode;
  cfmakeraw(&raw);
  tcsetattr(0, TCSAFLUSH, &raw);
}

TerminalHost::~TerminalHost() { tcsetattr(0, TCSAFLUSH, &saved_mode); }

void TerminalHost::CollectKeys(const Screen&, KeyQueue& queue) { ReadKeys(queue, 0); }

void TerminalHost::AwaitKey(const Screen& screen, KeyQueue& queue) {
  Present(screen);
  while (queue.empty()) ReadKeys(queue, -1);
}

void TerminalHost::AwaitKeyUntil(const Screen& screen, KeyQueue& queue, Clock::time_point) {
  Present(screen);
  ReadKeys(queue, 30);
}

void TerminalHost::Bell() { (void)!write(1, "\a", 1); }

void TerminalHost::Finish(const Screen&) { (void)!write(1, "\r\n", 2); }
