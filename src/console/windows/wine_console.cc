/*
 * Probes the loaded ntdll for a wine export and keeps the answer.
 */
#include "console/windows/wine_console.h"

#include <windows.h>

namespace quantoramics {

bool RunsUnderWine() {
  // Initialised on the first call only; later calls reuse the result.
  static const bool wine = [] {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

}  // namespace quantoramics
