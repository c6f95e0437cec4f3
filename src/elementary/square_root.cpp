// sqrt, correctly rounded: x = m 4^e with m in [1, 4), Newton's iteration on m to within an ulp,
// then the neighbours tried by exact products until the result is the one nearest to sqrt(m).
#include "elementary/constants.h"
#include "elementary/elementary.h"
#include "elementary/exact.h"

namespace zorvant {
namespace {

using elementary::Hex;

using elementary::kSqrt2;
constexpr Extended kUlp = Hex(1, 0x1p-63);  // the spacing in [1, 2)

// m - y w, whose sign is all that is wanted, exactly: m and y w are close.
int SignOfRest(Extended m, Extended y, Extended w) {
  const elementary::Pair p = elementary::TwoProduct(y, w);
  const Extended rest = m - p.hi;  // exact
  return rest > p.lo ? 1 : rest < p.lo ? -1 : 0;
}

}  // namespace

MathResult Sqrt(Extended x) {
  if (!(x == x) || x < 0) return elementary::Fault(MathFault::kInvalid);
  if (x == 0) return elementary::Value(x);  // -0 too
  if (!IsFinite(x)) return elementary::Fault(MathFault::kOverflow);
  elementary::Decomposed d = elementary::Decompose(x);
  if ((d.e & 1) != 0) {
    d.m *= 2;
    --d.e;
  }
  const Extended m = d.m;
  // The chord of sqrt over [1, 2] or [2, 4]: within 2 %, and Newton's steps from above square
  // the error away.
  Extended y = m < 2 ? 1 + (kSqrt2 - 1) * (m - 1) : kSqrt2 + (2 - kSqrt2) * 0.5 * (m - 2);
  for (int i = 0; i < 4; ++i) y = 0.5 * (y + m / y);
  // y is the nearest to sqrt(m) when m lies between the squares of the midpoints to its
  // neighbours: m <= y (y + kUlp) and m > y (y - kUlp), which the exact products decide (m is a
  // multiple of 2^-63, the products of 2^-126, so no tie with a midpoint's square occurs).
  // Newton's steps leave y in [1, 2]. kUlp is the spacing on either side of y but below 1 and
  // above 2, where no step is ever due: m >= 1 > 1 (1 - kUlp), and m < 4 = 2 (2 + kUlp rounded).
  for (int i = 0; i < 4; ++i) {
    if (SignOfRest(m, y, y + kUlp) > 0) {
      y += kUlp;
    } else if (SignOfRest(m, y, y - kUlp) <= 0) {
      y -= kUlp;
    } else {
      break;
    }
  }
  return elementary::Value(y * elementary::PowerOfTwo(d.e / 2));
}

}  // namespace zorvant
