// The browser page below the console: draws its screen in a terminal
// component and fills its keyboard queue with what is typed there.
#ifndef QUANTORAMICS_CONSOLE_WEB_WEB_HOST_H_
#define QUANTORAMICS_CONSOLE_WEB_WEB_HOST_H_

#include <array>

#include "console/ansi/ansi_host.h"

namespace quantoramics {

// The page runs one thread, which the program shares with it: every wait
// hands the thread back to the page until a key comes, and a computing
// program lets the page run for a moment every few milliseconds, so that
// typed keys arrive and frames are drawn. The frames are the same ANSI text
// as on a real terminal.
class WebHost : public AnsiHost {
 public:
  WebHost();

  // Shows the last frame of `screen` and tells the page that the program
  // has ended with `status`.
  void Finish(const Screen& screen, int status) override;

 private:
  std::string_view Read(std::optional<std::chrono::milliseconds> timeout) override;
  bool Write(std::string_view bytes) override;
  Clock::time_point Now() override;
  void Yield() override;

  std::array<char, 4096> buffer_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WEB_WEB_HOST_H_
