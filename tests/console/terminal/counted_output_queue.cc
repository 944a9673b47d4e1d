// Loaded into the program (LD_PRELOAD) by the slow-link test on a system
// whose pseudo-terminals keep no count of what their reader has not read
// (Linux): makes the program's terminal count it, as a serial line and the
// BSDs' pseudo-terminals do. The count is every byte the program wrote to
// standard output less every byte the test's reader has read, which the
// reader keeps as a 64-bit number at the start of the file that
// QUANTORAMICS_READ_COUNT_FILE names.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);
using IoctlFunction = int (*)(int, unsigned long, ...);

std::uint64_t written = 0;                 // bytes written to standard output
const std::uint64_t* read_count = nullptr;  // bytes the reader has read, in the shared file

// Maps the reader's count before the program runs: the queries come from a
// signal handler too, where nothing may be opened.
__attribute__((constructor)) void MapReadCount() {
  const char* path = getenv("QUANTORAMICS_READ_COUNT_FILE");
  if (path == nullptr) return;
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return;
  void* map = mmap(nullptr, sizeof(std::uint64_t), PROT_READ, MAP_SHARED, file, 0);
  close(file);
  if (map != MAP_FAILED) read_count = static_cast<const std::uint64_t*>(map);
}

}  // namespace

extern "C" ssize_t write(int descriptor, const void* bytes, size_t size) {
  static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  const ssize_t count = real(descriptor, bytes, size);
  if (descriptor == STDOUT_FILENO && count > 0) {
    __atomic_add_fetch(&written, static_cast<std::uint64_t>(count), __ATOMIC_RELAXED);
  }
  return count;
}

extern "C" int ioctl(int descriptor, unsigned long request, ...) noexcept {
  static const auto real = reinterpret_cast<IoctlFunction>(dlsym(RTLD_NEXT, "ioctl"));
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (request == TIOCOUTQ && descriptor == STDOUT_FILENO && read_count != nullptr) {
    const std::uint64_t sent = __atomic_load_n(read_count, __ATOMIC_RELAXED);
    const std::uint64_t all = __atomic_load_n(&written, __ATOMIC_RELAXED);
    *static_cast<int*>(argument) = all > sent ? static_cast<int>(all - sent) : 0;
    return 0;
  }
  return real(descriptor, request, argument);
}
