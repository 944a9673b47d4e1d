#include "probability/group_thousands.h"

#include <cmath>
#include <cstdio>

namespace quantoramics {

namespace {

// The decimal digits of a whole Real, exactly. Below 10^16 these are the
// digits of its number text; from 10^16 on the number text switches to the
// exponent form, which cannot be grouped, so the exact digits are used there.
std::string WholeDigits(Real whole) {
  char buffer[400];  // the largest Real has 309 digits
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  return buffer;
}

}  // namespace

std::string GroupThousands(Real odds) {
  const Real whole = StoreReal(Floor(Extended{odds} + 0.5));
  std::string grouped = WholeDigits(whole);
  // A comma before each group of three taken from the right, as long as more
  // than three digits are left in front of it.
  for (std::size_t left = grouped.size(); left > 3; left -= 3) grouped.insert(left - 3, 1, ',');
  return grouped;
}

}  // namespace quantoramics
