#include "arithmetic/extended_precision.h"

#include <gtest/gtest.h>

#include "arithmetic/real.h"

namespace quantoramics {

namespace {

#if !defined(QUANTORAMICS_EXTENDED_IN_SOFTWARE) && (defined(__x86_64__) || defined(__i386__))

unsigned short ControlWord() {
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  return control;
}

void SetControlWord(unsigned short control) { __asm__ volatile("fldcw %0" : : "m"(control)); }

// A thread whose x87 unit rounds to 53 bits (as some runtimes start their
// threads) carries the full 64 once the arithmetic layer has set it, and
// the rest of the control word stays as it was.
TEST(ExtendedPrecisionTest, SetsA64BitSignificandFromA53BitOne) {
  const unsigned short before = ControlWord();
  SetControlWord(static_cast<unsigned short>((before & ~0x0300u) | 0x0200u));
  volatile long double one = 1.0L;
  volatile long double tiny = 0x1p-60L;  // below a 53-bit significand's last place
  EXPECT_EQ(one + tiny, one);

  UseExtendedPrecision();
  EXPECT_NE(one + tiny, one);
  EXPECT_EQ(ControlWord() & ~0x0300u, before & ~0x0300u);
  SetControlWord(before);
}

#else

TEST(ExtendedPrecisionTest, SetsA64BitSignificandFromA53BitOne) {
  GTEST_SKIP() << "the extended format is carried in software here";
}

#endif

}  // namespace

}  // namespace quantoramics
