// The x87 unit's precision, which the extended arithmetic depends on.
#ifndef QUANTORAMICS_ARITHMETIC_EXTENDED_PRECISION_H_
#define QUANTORAMICS_ARITHMETIC_EXTENDED_PRECISION_H_

namespace quantoramics {

// Where Extended is the x87 unit's long double, sets the calling thread's
// precision control to a 64-bit significand, in which every Extended value
// is carried: a thread may start at 53 bits (some runtimes start every
// thread but the first so), and the program's results depend on it.
// Elsewhere, with the format in software, does nothing. Each entry point
// calls it first, on the thread that runs all of the arithmetic.
void UseExtendedPrecision();

}  // namespace quantoramics

#endif  // QUANTORAMICS_ARITHMETIC_EXTENDED_PRECISION_H_
