// The real terminal below the console.
#ifndef QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_HOST_H_
#define QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_HOST_H_

#include "console/console_host.h"

// Interim host: plain ANSI output and single-byte keys.
class TerminalHost : public ConsoleHost {
 public:
  TerminalHost();
  ~TerminalHost() override;
  void CollectKeys(const Screen& screen, KeyQueue& queue) override;
  void AwaitKey(const Screen& screen, KeyQueue& queue) override;
  void AwaitKeyUntil(const Screen& screen, KeyQueue& queue, Clock::time_point deadline) override;
  void Bell() override;
  // Restores the terminal, leaving the last screen's rows as plain text.
  void Finish(const Screen& screen);
};

#endif  // QUANTORAMICS_CONSOLE_TERMINAL_TERMINAL_HOST_H_
