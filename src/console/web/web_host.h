// The browser page below the console: draws its screen in a terminal
// component and fills its keyboard queue with what is typed there.
#ifndef QUANTORAMICS_CONSOLE_WEB_WEB_HOST_H_
#define QUANTORAMICS_CONSOLE_WEB_WEB_HOST_H_

#include <array>

#include "console/ansi/ansi_host.h"

namespace quantoramics {

// The program's end of the bridge to the page (page_bridge.js states it):
// frames go out as the same ANSI text as on a real terminal, keys come in
// as typed bytes, and since the page and the program share one thread, a
// computing program hands the thread to the page once a frame, and at once
// when the browser says that input waits for it.
class WebHost : public AnsiHost {
 public:
  WebHost();

  // Shows the last frame of `screen`, with the cursor shown where the
  // terminal program leaves it, and tells the page that the program has
  // ended with `status`.
  void Finish(const Screen& screen, int status) override;

 private:
  std::string_view Read(std::optional<std::chrono::milliseconds> timeout) override;
  bool Write(std::string_view bytes) override;
  void YieldToDisplay() override;
  Clock::time_point Now() override;

  std::array<char, 4096> buffer_;
  Clock::time_point last_turn_{};  // when the page's last turn ended
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WEB_WEB_HOST_H_
