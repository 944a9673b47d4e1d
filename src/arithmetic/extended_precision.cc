#include "arithmetic/extended_precision.h"

#include "arithmetic/real.h"

namespace quantoramics {

void UseExtendedPrecision() {
#if !defined(QUANTORAMICS_EXTENDED_IN_SOFTWARE) && (defined(__x86_64__) || defined(__i386__))
  // Bits 8 and 9 of the control word: 3 is the 64-bit significand.
  constexpr unsigned short kPrecisionControl = 0x0300;
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>(control | kPrecisionControl);
  __asm__ volatile("fldcw %0" : : "m"(control));
#endif
}

}  // namespace quantoramics
