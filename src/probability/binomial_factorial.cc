/*
 * Computes a factorial as a descending product, rounding at each store.
 */
#include "probability/binomial_factorial.h"

namespace quantoramics {

Real BinomialFactorial(Real v) {
  if (v == 0 || v == 1) return 1;
  Real product = 1;
  Real factor = v;
  // For v = 4 the product runs 4, 12, 24, 24; the last factor, 1, changes nothing.
  while (factor >= 1) {
    product = StoreReal(Extended{product} * factor);
    factor = StoreReal(Extended{factor} - 1);
  }
  return product;
}

}  // namespace quantoramics
