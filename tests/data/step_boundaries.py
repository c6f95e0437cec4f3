#!/usr/bin/python3
# Writes step_boundaries.txt: denominators B(s) of single-precision coefficients with the step
# boundary h* of the solve's recurrence, worked out in exact rational arithmetic (Python's
# fractions): "NAME<TAB>h*<TAB>b0 b1 ... bN", highest power first, each coefficient in a text that
# reads back to its float exactly.
#
# h* is the smallest step at which a root of
#   P(z) = b0 z (z - 1)^N + sum over j of bj c^j (z + 1)^j (z - 1)^(N - j),   c = h/2,
# reaches the unit circle. A root z = (1 + c s)/(1 - c s) is on the circle exactly when s = i w
# is on the imaginary axis, and P(z) = 0 there when (1 - c s) B(s) + 2 b0 c s^(N+1) = 0, so
#   c = B(i w) / (i w (B(i w) - 2 b0 (i w)^N)),
# which is real where E(w^2) = Re(B(i w) conj(B(i w) - 2 b0 (i w)^N)) = 0. Every positive root x
# of E is isolated by a Sturm sequence and narrowed by bisection, each sign taken exactly; h* is
# twice the smallest positive c among them. Each h* is then held to P(z) itself: every root
# strictly inside the unit circle a part in 10^9 below it, and not so a part in 10^9 above
# (Schur-Cohn, exactly).
# Orders 1 to LARGEST (default 40; about a quarter of an hour, most of it the highest orders).
# Cases whose coefficients, rounded to single precision, are no longer stable are left out and
# named on standard error (Butterworth denominators from order 34 on).
#   /usr/bin/python3 tests/data/step_boundaries.py [LARGEST] > tests/data/step_boundaries.txt
import math
import struct
import sys
from fractions import Fraction


def single(x):
    """The float nearest the double x, exactly, and a text that reads back to it."""
    f = struct.unpack('f', struct.pack('f', float(x)))[0]
    for digits in range(6, 10):
        text = '%.*g' % (digits, f)
        if struct.unpack('f', struct.pack('f', float(text)))[0] == f:
            return Fraction(f), text
    raise AssertionError(x)


# Polynomials by their coefficients, lowest power first, in Fractions.
def trim(p):
    while len(p) > 1 and p[-1] == 0:
        p = p[:-1]
    return p


def add(a, b):
    n = max(len(a), len(b))
    return trim([(a[i] if i < len(a) else 0) + (b[i] if i < len(b) else 0) for i in range(n)])


def times(a, b):
    r = [Fraction(0)] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        if x:
            for j, y in enumerate(b):
                r[i + j] += x * y
    return trim(r)


def scaled(a, k):
    return [k * x for x in a]


def value(p, x):
    r = Fraction(0)
    for c in reversed(p):
        r = r * x + c
    return r


def remainder(a, b):
    a = list(a)
    while len(a) >= len(b) and any(a):
        k = a[-1] / b[-1]
        shift = len(a) - len(b)
        for i, y in enumerate(b):
            a[shift + i] -= k * y
        a = trim(a[:-1]) if len(a) > 1 else [Fraction(0)]
    return trim(a)


def quotient(a, b):
    a = list(a)
    q = [Fraction(0)] * max(1, len(a) - len(b) + 1)
    while len(a) >= len(b) and any(a):
        k = a[-1] / b[-1]
        shift = len(a) - len(b)
        q[shift] = k
        for i, y in enumerate(b):
            a[shift + i] -= k * y
        a = a[:-1]
    return trim(q)


def derivative(p):
    return trim([i * p[i] for i in range(1, len(p))] or [Fraction(0)])


def gcd(a, b):
    while len(b) > 1 or b[0] != 0:
        a, b = b, remainder(a, b)
    return scaled(a, 1 / a[-1])


def sturm(p):
    seq = [p, derivative(p)]
    while len(seq[-1]) > 1:
        r = remainder(seq[-2], seq[-1])
        if r == [0]:
            break
        seq.append(scaled(r, -1 / abs(r[-1])))  # a positive factor keeps the signs
    return seq


def sign_changes(seq, x):
    signs = [v for v in (value(p, x) for p in seq) if v != 0]
    return sum(1 for a, b in zip(signs, signs[1:]) if (a > 0) != (b > 0))


def positive_roots(p):
    """Disjoint intervals (lo, hi], each holding one positive root of p, narrowed to 1e-30."""
    p = quotient(p, gcd(p, derivative(p)))  # each root once
    seq = sturm(p)
    bound = 1 + max(abs(c / p[-1]) for c in p[:-1])
    todo = [(Fraction(0), bound)]
    roots = []
    while todo:
        lo, hi = todo.pop()
        count = sign_changes(seq, lo) - sign_changes(seq, hi)
        if count == 0:
            continue
        if count == 1:
            # p changes sign across a simple root (p(lo) != 0: lo is 0 or a midpoint found clear).
            while hi - lo > Fraction(1, 10**30) * hi:
                mid = (lo + hi) / 2
                if value(p, mid) == 0:
                    lo = hi = mid
                    break
                if (value(p, mid) > 0) == (value(p, lo) > 0):
                    lo = mid
                else:
                    hi = mid
            roots.append((lo, hi))
            continue
        mid = (lo + hi) / 2
        while value(p, mid) == 0:
            mid = (lo + mid) / 2
        todo += [(lo, mid), (mid, hi)]
    return roots


def parts_on_axis(beta):
    """Re and Im of sum beta[j] (i w)^j as polynomials in w, lowest power first."""
    re = [Fraction(0)] * len(beta)
    im = [Fraction(0)] * len(beta)
    for j, x in enumerate(beta):
        (re if j % 2 == 0 else im)[j] = x * (1, 1, -1, -1)[j % 4]
    return trim(re), trim(im)


def in_x(p_w):
    """An even polynomial in w as one in x = w^2."""
    assert all(c == 0 for c in p_w[1::2]), p_w
    return trim(p_w[0::2])


def boundary(b):
    n = len(b) - 1
    beta = list(reversed(b))  # B(s), lowest power first
    tilde = beta[:-1] + [-beta[-1]]  # B(s) - 2 b0 s^N
    r, i = parts_on_axis(beta)
    rt, it = parts_on_axis(tilde)
    e = in_x(add(times(r, rt), times(i, it)))
    # c = (I Rt - R It) / (w (Rt^2 + It^2)); I Rt - R It is odd in w, w times F(x).
    f_w = add(times(i, rt), scaled(times(r, it), -1))
    f = in_x(f_w[1:]) if len(f_w) > 1 else [Fraction(0)]
    g = in_x(add(times(rt, rt), times(it, it)))
    cs = []
    for lo, hi in positive_roots(e):
        x = (lo + hi) / 2
        c = value(f, x) / value(g, x)
        if c > 0:
            cs.append(c)
    assert n == 0 or cs, b
    return 2 * min(cs)


def step_polynomial(b, h):
    n = len(b) - 1
    c = Fraction(h) / 2
    up, down = [Fraction(1), Fraction(1)], [Fraction(-1), Fraction(1)]
    p = times([Fraction(0), b[0]], power(down, n))
    for j in range(1, n + 1):
        p = add(p, scaled(times(power(up, j), power(down, n - j)), b[j] * c**j))
    return p


def power(a, k):
    r = [Fraction(1)]
    for _ in range(k):
        r = times(r, a)
    return r


def inside_unit_circle(a):
    """Schur-Cohn: every root of a (lowest power first) strictly inside the unit circle."""
    scale = math.lcm(*(x.denominator for x in a))
    a = [int(x * scale) for x in a]
    while len(a) > 1:
        n = len(a) - 1
        if not abs(a[0]) < abs(a[n]):
            return False
        a = [a[n] * a[k + 1] - a[0] * a[n - 1 - k] for k in range(n)]
        common = math.gcd(*a)
        if common == 0:
            return False  # every coefficient 0: roots on the circle
        a = [x // common for x in a]  # a positive factor keeps the roots, and the sizes small
    return True


def hurwitz(b):
    """Every root of b (highest power first) in the open left half plane: Routh, exactly."""
    if b[0] < 0:
        b = [-x for x in b]
    rows = [b[0::2], b[1::2]]
    for _ in range(len(b) - 1):
        above, row = rows[-2], rows[-1]
        if not row or row[0] <= 0:
            return False
        below = [(above[k + 1] if k + 1 < len(above) else 0) -
                 above[0] / row[0] * (row[k + 1] if k + 1 < len(row) else 0)
                 for k in range(len(above) - 1)]
        rows.append(below)
    return rows[0][0] > 0


def from_roots(roots):
    """The real polynomial of these roots (complex ones with their conjugates given once)."""
    p = [1.0]
    for r in roots:
        if isinstance(r, complex):
            factor = [1.0, -2 * r.real, abs(r)**2]
        else:
            factor = [1.0, -r]
        q = [0.0] * (len(p) + len(factor) - 1)
        for i, x in enumerate(p):
            for j, y in enumerate(factor):
                q[i + j] += x * y
        p = q
    return p


def butterworth(n):
    roots = [complex(-math.sin((2 * k + 1) * math.pi / (2 * n)),
                     math.cos((2 * k + 1) * math.pi / (2 * n))) for k in range(n // 2)]
    return from_roots(roots + ([-1.0] if n % 2 else []))


def cases(largest):
    for n in range(1, largest + 1):
        yield 'Butterworth%d' % n, butterworth(n)
        if n >= 2:
            yield 'Repeated%d' % n, from_roots([-1.0] * n)
            # Roots a decade apart, over four decades at most (fewer where the coefficients
            # would pass single precision's range).
            ratio = 10 ** (min(4, 60 / n) / (n - 1)) if n > 5 else 10.0
            yield 'Spread%d' % n, from_roots([-ratio**k for k in range(n)])
            # A lightly damped pair (damping 0.02 at frequency 3) among real roots.
            pair = complex(-0.02 * 3, 3 * math.sqrt(1 - 0.02**2))
            yield 'LightPair%d' % n, from_roots([pair] + [-1.0 - 0.5 * k for k in range(n - 2)])
        if n >= 4:
            # Two lightly damped pairs far apart, and a Butterworth scaled up a thousandfold (less
            # where its coefficients would pass single precision's range).
            scale = min(1000.0, 10 ** (30 / n))
            low = complex(-0.01 * 0.5, 0.5)
            high = complex(-0.05 * 20, 20 * math.sqrt(1 - 0.05**2))
            yield 'TwoPairs%d' % n, from_roots([low, high] + [-2.0] * (n - 4))
            yield 'FastButterworth%d' % n, [c * scale**k for k, c in enumerate(butterworth(n))]


def main():
    largest = int(sys.argv[1]) if len(sys.argv) > 1 else 40
    for name, real in cases(largest):
        pairs = [single(x) for x in real]
        b = [x for x, _ in pairs]
        if not hurwitz(b):
            print('# %s: not stable as rounded to single precision' % name, file=sys.stderr)
            continue
        h = boundary(b)
        # Steps of a few bits, a part in 10^9 either side.
        below, above = Fraction(float(h) * (1 - 1e-9)), Fraction(float(h) * (1 + 1e-9))
        assert below < h < above, name
        assert inside_unit_circle(step_polynomial(b, below)), name
        assert not inside_unit_circle(step_polynomial(b, above)), name
        print('%s\t%.15e\t%s' % (name, h, ' '.join(t for _, t in pairs)))
        sys.stdout.flush()


main()
