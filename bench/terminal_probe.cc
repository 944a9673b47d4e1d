// Runs the program on an 80x25 pseudo-terminal and measures it from outside,
// as a user at a terminal meets it: the time from start to the drawn menu,
// the bytes that draw it, the CPU used while it waits for a key, how soon a
// typed character is shown and Esc stops the divisor loop (also while its
// warnings are held), the frames sent while the loop runs, the peak memory,
// and H's frames a second with status answers at once and 150 ms late. The
// terminal answers every status request, as a terminal does.
//
// Usage: quantoramics_probe PROGRAM [IDLE_SECONDS [ESC_RUNS]]
// Prints one "name value unit" line per figure.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "quantoramics_probe: %s\n", why.c_str());
  std::exit(1);
}

// The terminal side of the program: what it wrote, and when.
class Terminal {
 public:
  Terminal(const char* program) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    start_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) Fail("forkpty failed");
    if (pid_ == 0) {
      execl(program, program, static_cast<char*>(nullptr));
      _exit(127);
    }
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~Terminal() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    close(master_);
  }

  pid_t pid() const { return pid_; }
  Clock::time_point start() const { return start_; }
  const std::string& output() const { return output_; }
  Clock::time_point last_byte() const { return last_byte_; }

  void Type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      Fail("could not type");
    }
  }

  // Answers each status request `ms` after it was read from now on, as a
  // terminal that far away does (0, the start: at once).
  void AnswerAfter(int ms) { answer_delay_ms_ = ms; }

  // Reads what the program has written, waiting up to `timeout_ms` for it,
  // and sends the answers due. Returns false when nothing came.
  bool Pump(int timeout_ms) {
    if (!answers_due_.empty()) {
      const double until = MillisecondsBetween(Clock::now(), answers_due_.front());
      timeout_ms = std::min(timeout_ms, std::max(0, static_cast<int>(until) + 1));
    }
    pollfd fd{master_, POLLIN, 0};
    const int ready = poll(&fd, 1, timeout_ms);
    SendAnswersDue();
    if (ready <= 0) return false;
    char buffer[65536];
    bool got = false;
    for (;;) {
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      const Clock::time_point now = Clock::now();
      if (MillisecondsBetween(last_byte_, now) > kBurstGapMs) ++bursts_;
      last_byte_ = now;
      output_.append(buffer, static_cast<std::size_t>(count));
      got = true;
    }
    for (std::size_t at = output_.find(kRequest, unanswered_from_); at != std::string::npos;
         at = output_.find(kRequest, unanswered_from_)) {
      unanswered_from_ = at + std::strlen(kRequest);
      answers_due_.push_back(Clock::now() + milliseconds(answer_delay_ms_));
    }
    if (output_.size() >= std::strlen(kRequest)) {
      unanswered_from_ = std::max(unanswered_from_, output_.size() - std::strlen(kRequest) + 1);
    }
    SendAnswersDue();
    return got;
  }

  // Reads until `text` has been written after `from`; returns the moment it
  // arrived.
  Clock::time_point WaitFor(const std::string& text, std::size_t from, int timeout_ms = 20000) {
    const Clock::time_point deadline = Clock::now() + milliseconds(timeout_ms);
    while (output_.find(text, from) == std::string::npos) {
      if (Clock::now() > deadline) Fail("\"" + text + "\" did not appear");
      Pump(5);
    }
    return last_byte_;
  }

  // Reads until the program has written something after `from`, and then
  // nothing for `quiet_ms`.
  void WaitForFrame(std::size_t from, int quiet_ms) {
    const Clock::time_point deadline = Clock::now() + milliseconds(20000);
    while (output_.size() <= from) {
      if (Clock::now() > deadline) Fail("nothing was drawn");
      Pump(5);
    }
    WaitQuiet(quiet_ms);
  }

  // Reads until the program has written nothing for `quiet_ms`.
  void WaitQuiet(int quiet_ms) {
    while (Pump(quiet_ms)) {
    }
  }

  // Reads for `ms`, and returns the number of bursts of output in that time.
  long CountBursts(int ms) {
    const long before = bursts_;
    const Clock::time_point end = Clock::now() + milliseconds(ms);
    for (Clock::time_point now; (now = Clock::now()) < end;) {
      Pump(static_cast<int>(std::max(1.0, MillisecondsBetween(now, end))));
    }
    return bursts_ - before;
  }

  void SendAnswersDue() {
    while (!answers_due_.empty() && answers_due_.front() <= Clock::now()) {
      answers_due_.pop_front();
      Type("\x1b[0n");
    }
  }

  int Wait() {
    int status = 0;
    const Clock::time_point deadline = Clock::now() + milliseconds(5000);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) Fail("the program did not end");
      Pump(10);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  // Writes further apart than this are separate frames.
  static constexpr double kBurstGapMs = 4;
  static constexpr const char* kRequest = "\x1b[5n";  // a status request
  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point start_;
  Clock::time_point last_byte_{};
  std::string output_;
  long bursts_ = 0;
  int answer_delay_ms_ = 0;
  std::size_t unanswered_from_ = 0;  // where a request not yet answered may begin
  std::deque<Clock::time_point> answers_due_;
};

// The process's time on a processor so far, in nanoseconds.
long long CpuNanoseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long running = 0;
  if (schedstat >> running) return running;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoll(field);
    if (i == 15) system = std::stoll(field);
  }
  return (user + system) * 1'000'000'000LL / sysconf(_SC_CLK_TCK);
}

// The share of one core that the process uses over `seconds` of waiting.
double IdleCpuPercent(Terminal& terminal, double seconds) {
  const long long before = CpuNanoseconds(terminal.pid());
  const Clock::time_point start = Clock::now();
  terminal.CountBursts(static_cast<int>(seconds * 1000));
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  return 100.0 * static_cast<double>(CpuNanoseconds(terminal.pid()) - before) / 1e9 / elapsed;
}

std::string StatusField(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name + ":", 0) == 0) {
      std::istringstream value(line.substr(name.size() + 1));
      std::string number;
      value >> number;
      return number;
    }
  }
  return "?";
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Join(const std::vector<double>& values) {
  std::string text;
  char number[32];
  for (double value : values) {
    std::snprintf(number, sizeof number, "%s%.1f", text.empty() ? "" : ",", value);
    text += number;
  }
  return text;
}

// From the menu, H's bands: their frames a second over 3 s, after a second
// of them. The bands still run afterwards.
double BandFramesPerSecond(Terminal& terminal) {
  const std::size_t mark = terminal.output().size();
  terminal.Type("h");
  terminal.WaitForFrame(mark, 200);
  terminal.Type(" ");
  terminal.CountBursts(1000);
  return static_cast<double>(terminal.CountBursts(3000)) / 3.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("Usage: quantoramics_probe PROGRAM [IDLE_SECONDS [ESC_RUNS]]\n", stderr);
    return 2;
  }
  const double idle_seconds = argc > 2 ? std::atof(argv[2]) : 3;
  const int esc_runs = argc > 3 ? std::atoi(argv[3]) : 5;
  Terminal terminal(argv[1]);
  const pid_t pid = terminal.pid();

  // Start: the menu is drawn in one frame, then the program waits.
  terminal.WaitFor("choice", 0);
  terminal.WaitQuiet(200);
  std::printf("start_to_menu %.2f ms\n", MillisecondsBetween(terminal.start(), terminal.last_byte()));
  std::printf("menu_bytes %zu bytes\n", terminal.output().size());
  std::printf("memory_at_menu %s kB\n", StatusField(pid, "VmHWM").c_str());
  std::printf("idle_cpu_menu %.3f %%\n", IdleCpuPercent(terminal, idle_seconds));

  // A line input's key wait, and a typed character shown on the terminal.
  std::size_t mark = terminal.output().size();
  terminal.Type("d");
  terminal.WaitFor("integers", mark);
  terminal.WaitQuiet(100);
  std::printf("idle_cpu_line_input %.3f %%\n", IdleCpuPercent(terminal, idle_seconds));
  std::vector<double> echoes;
  for (int i = 0; i < 5; ++i) {
    mark = terminal.output().size();
    const Clock::time_point typed = Clock::now();
    terminal.Type("q");
    echoes.push_back(MillisecondsBetween(typed, terminal.WaitFor("q", mark)));
    terminal.WaitQuiet(50);
    terminal.Type("\x7f");  // Backspace
    terminal.WaitQuiet(50);
  }
  std::printf("echo_latency %.2f ms (runs %s)\n", Median(echoes), Join(echoes).c_str());

  // "Hit a key." after a short loop: WaitForKey.
  mark = terminal.output().size();
  terminal.Type("12,8\r");
  terminal.WaitFor("key.", mark);
  terminal.WaitQuiet(100);
  std::printf("idle_cpu_key_wait %.3f %%\n", IdleCpuPercent(terminal, idle_seconds));
  mark = terminal.output().size();
  terminal.Type(" ");
  terminal.WaitForFrame(mark, 200);
  std::printf("menu_redraw_bytes %zu bytes\n", terminal.output().size() - mark);

  // Esc during a loop of 10^11 steps, which only Esc ends in time, once its
  // warnings' hold is over, and the frames that loop sends.
  // D with 100000000000,1, until `shown` appears after Enter.
  const auto start_endless_loop = [&](const char* shown) {
    mark = terminal.output().size();
    terminal.Type("d");
    terminal.WaitFor("integers", mark);
    terminal.WaitQuiet(50);
    mark = terminal.output().size();
    terminal.Type("100000000000,1\r");
    terminal.WaitFor(shown, mark);
  };
  // Esc, then a key back to the menu; gives the milliseconds to "ABORTED".
  const auto abort_loop = [&] {
    mark = terminal.output().size();
    const Clock::time_point pressed = Clock::now();
    terminal.Type("\x1b");
    const double latency = MillisecondsBetween(pressed, terminal.WaitFor("ABORTED", mark));
    terminal.WaitQuiet(100);
    mark = terminal.output().size();
    terminal.Type(" ");
    terminal.WaitForFrame(mark, 100);
    return latency;
  };
  std::vector<double> escapes;
  for (int run = 0; run < esc_runs; ++run) {
    start_endless_loop("..........");
    if (run == 0) {
      terminal.CountBursts(200);
      const std::size_t bytes_before = terminal.output().size();
      const long frames = terminal.CountBursts(2000);
      std::printf("loop_frames_per_second %.1f frames/s\n", frames / 2.0);
      std::printf("loop_bytes_per_second %.0f bytes/s\n",
                  static_cast<double>(terminal.output().size() - bytes_before) / 2.0);
    } else {
      terminal.CountBursts(300);
    }
    escapes.push_back(abort_loop());
  }
  std::printf("esc_latency %.2f ms (runs %s)\n", Median(escapes), Join(escapes).c_str());

  // Esc while the warnings are held, half a second after Enter.
  start_endless_loop("RIDICULOUS");
  std::this_thread::sleep_for(milliseconds(500));
  std::printf("esc_latency_held %.2f ms\n", abort_loop());
  std::printf("peak_memory %s kB\n", StatusField(pid, "VmHWM").c_str());

  // H's bands, frames a second at the terminal.
  const double local_bands = BandFramesPerSecond(terminal);
  terminal.Type(" ");  // stops the bands; the menu takes it
  terminal.WaitQuiet(300);

  terminal.Type("g");
  terminal.WaitQuiet(200);
  terminal.Type(" ");
  std::printf("exit_status %d\n", terminal.Wait());

  // The same behind a far link with bandwidth to spare: every status answer
  // 150 ms late, from the start.
  Terminal far(argv[1]);
  far.AnswerAfter(150);
  far.WaitFor("choice", 0);
  far.WaitQuiet(300);
  const double far_bands = BandFramesPerSecond(far);
  std::printf("bands_frames_per_second %.1f frames/s\n", local_bands);
  std::printf("bands_frames_per_second_150ms %.1f frames/s\n", far_bands);
  std::printf("bands_150ms_ratio %.2f\n", far_bands / local_bands);
  return 0;
}
