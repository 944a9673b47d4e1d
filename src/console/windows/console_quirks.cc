/*
 * Settles on the first call whether wine's quirks apply, by looking for wine_get_version in ntdll,
 * and keeps that answer.
 */
#include "console/windows/console_quirks.h"

namespace quantoramics {

namespace {

bool RunsUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

const ConsoleQuirks& QuirksOfThisConsole() {
  static const ConsoleQuirks quirks = RunsUnderWine() ? kWineConsoleQuirks : ConsoleQuirks{};
  return quirks;
}

}  // namespace quantoramics
