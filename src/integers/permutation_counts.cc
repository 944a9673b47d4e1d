#include "integers/permutation_counts.h"

#include <cmath>

namespace quantoramics {

namespace {

// x * a / b: the product and the quotient in extended precision, one store.
Real MultiplyDivide(Real x, Real a, Real b) {
  return StoreReal(Divide(static_cast<Extended>(x) * a, b));
}

Real Multiply(Real x, Real a) { return StoreReal(static_cast<Extended>(x) * a); }

Real Decrement(Real x) { return StoreReal(static_cast<Extended>(x) - 1); }

// The nearest whole number, a half rounding up.
Real NearestWhole(Real x) { return StoreReal(Floor(static_cast<Extended>(x) + 0.5)); }

// n - r, the count of the steps that divide, or 1 when n = r: with 0 the
// first step of the permutation count would divide by zero.
Real Difference(Real n, Real r) { return n == r ? 1 : StoreReal(static_cast<Extended>(n) - r); }

}  // namespace

Real PermutationCount(Real n, Real r) {
  Real d = Difference(n, r);
  Real p = 1;
  do {  // n down to r + 2 over d down to 2, or one step over 1
    p = MultiplyDivide(p, n, d);
    n = Decrement(n);
    d = Decrement(d);
  } while (d > 1);
  while (n > 1) {
    p = Multiply(p, n);
    n = Decrement(n);
  }
  return NearestWhole(p);
}

Real CombinationCount(Real n, Real r) {
  Real d = Difference(n, r);
  Real c = 1;
  do {  // n down to n - r + 2 over r down to 2, or one step over r
    c = MultiplyDivide(c, n, r);
    n = Decrement(n);
    r = Decrement(r);
  } while (r > 1);
  while (d > 1) {  // the next numbers over n - r down to 2
    c = MultiplyDivide(c, n, d);
    n = Decrement(n);
    d = Decrement(d);
  }
  while (n > 1) {
    c = Multiply(c, n);
    n = Decrement(n);
  }
  return NearestWhole(c);
}

}  // namespace quantoramics
