/*
 * Builds a factorial as a running product, from the largest factor down.
 */
#include "probability/lottery_factorial.h"

namespace quantoramics {

Real LotteryFactorial(Real x) {
  // Without this, 0 would return 0.
  if (x == 0 || x == 1) return 1;
  Real product = x;
  Real factor = StoreReal(Extended{x} - 1);
  while (factor >= 2) {
    product = StoreReal(Extended{product} * factor);
    factor = StoreReal(Extended{factor} - 1);
  }
  return product;
}

}  // namespace quantoramics
