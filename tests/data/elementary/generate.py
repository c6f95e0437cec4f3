#!/usr/bin/python3
"""Writes the reference data of the elementary functions (src/elementary/), one file a function:
  /usr/bin/python3 tests/data/elementary/generate.py     (Debian's python3-mpmath)
Each line is "ROW ARG [ARG2] NEAREST FRACTION": the row of doc/elementary.md the point belongs to, the
argument's encoding, the encoding nearest to the exact result (infinity where it overflows) and
where the exact result lies from it, in units of the spacing on its side. The points are drawn
from a fixed seed, with the domains' edges and the hard cases of each reduction added."""
import math
import os
import random
import sys
from multiprocessing import Pool

import mpmath

import extended_format as fmt

HERE = os.path.dirname(os.path.abspath(__file__))
LN_MAX = None  # log of the largest finite value, set in main


def place(v):
    """The place of an mpf that the format holds exactly."""
    p = fmt.nearest(v)
    assert fmt.value(p) == v, v
    return p


def random_value(rng, low_exponent, high_exponent, sign=True):
    """A value with a random significand and an exponent drawn uniformly from the range."""
    e = rng.randint(low_exponent, high_exponent)
    sig = rng.getrandbits(63) | (1 << 63)
    v = mpmath.ldexp(sig, e - 63)
    if v < mpmath.ldexp(1, -16382):  # a denormal: its bits cut at the last place
        v = fmt.value(fmt.nearest(v))
    return -v if sign and rng.random() < 0.5 else v


def uniform(rng, low, high):
    """A value of the format drawn uniformly from [low, high]."""
    return fmt.value(fmt.nearest(mpmath.mpf(low) + (mpmath.mpf(high) - low) * rng.random()))


def around(v, count):
    """The places within `count` of the value nearest to v."""
    p = fmt.nearest(v)
    return [fmt.value(p + i) for i in range(-count, count + 1)]


def exact(f, prec, *args):
    with mpmath.workprec(prec):
        return f(*args)


def line(row, args, result):
    near, fraction = fmt.reference(result)
    return "%s %s %s %+.4f" % (row, " ".join(fmt.encode(place(a)) for a in args),
                               fmt.encode(near), fraction)


# Hard cases of a reduction: values of the format closest to multiples of `period`, found from
# the continued fraction of period / 2^(E - 63) in each binade E.
def closest_to_multiples(period, exponents, per_binade=3):
    found = []
    for e in exponents:
        with mpmath.workprec(64 + abs(e) + 200):
            alpha = period * mpmath.ldexp(1, 63 - e)  # M = n alpha for x = M 2^(E-63) = n period
            cf_p, cf_q = [0, 1], [1, 0]
            a = alpha
            best = []
            for _ in range(80):
                ai = int(mpmath.floor(a))
                cf_p.append(ai * cf_p[-1] + cf_p[-2])
                cf_q.append(ai * cf_q[-1] + cf_q[-2])
                p, q = cf_p[-1], cf_q[-1]
                if p >= 1 << 64:
                    break
                if p > 0:
                    k = -(-(1 << 63) // p)  # the smallest multiple in the binade
                    if k * p < (1 << 64):
                        best.append((abs(q * alpha - p) * k, k * p))
                frac = a - ai
                if frac == 0:
                    break
                a = 1 / frac
            best.sort()
            for _, m in best[:per_binade]:
                found.append(mpmath.ldexp(m, e - 63))
    return found


def trigonometric_points(rng):
    near, wide = [], []
    near += [random_value(rng, -70, 19) for _ in range(4000)]
    near += [uniform(rng, -2 ** 20, 2 ** 20) for _ in range(3500)]
    near += [uniform(rng, -10, 10) for _ in range(1500)]
    half_pi = mpmath.pi / 2
    for n in list(range(1, 200)) + [rng.randint(200, 667000) for _ in range(300)]:
        with mpmath.workprec(200):
            near += around(n * half_pi, 1)
    near += closest_to_multiples(half_pi, range(0, 20), 6)
    with mpmath.workprec(200):
        near += around(half_pi / 2, 3)  # the first reduction
    near += [mpmath.ldexp(1, 20) - mpmath.ldexp(i, -44) for i in (1, 2)]  # below 2^20
    near += [fmt.value(1), fmt.value(-1), mpmath.ldexp(1, -16382), mpmath.ldexp(1, -100)]
    wide += [random_value(rng, 20, 16383) for _ in range(2000)]
    wide += [random_value(rng, 20, 100) for _ in range(1000)]
    wide += closest_to_multiples(half_pi, list(range(20, 200)) + rng.sample(range(200, 16384), 300),
                                 2)
    wide += around(mpmath.ldexp(1, 20), 2)[2:]
    wide += [fmt.value(fmt.INFINITY_EXPONENT * fmt.TOP - 1)]
    return [("near", x) for x in near] + [("wide", x) for x in wide]


def trigonometric(f):
    out = []
    for _, x in trigonometric_points(random.Random(1)):  # the same points for all three
        row = "near" if abs(x) < mpmath.ldexp(1, 20) else "wide"
        prec = 250 + max(0, int(mpmath.floor(mpmath.log(abs(x), 2)))) if x != 0 else 250
        out.append(line(row, [x], exact(f, prec, x)))
    return out


def atan_points(rng):
    xs = [random_value(rng, -16445, 16383) for _ in range(5000)]
    xs += [uniform(rng, -4, 4) for _ in range(3000)]
    xs += [random_value(rng, -40, 40) for _ in range(2000)]
    for k in range(1, 17, 2):  # the edges of the eighths, (2k+1)/16
        xs += around(mpmath.mpf(k) / 16, 2)
    xs += around(mpmath.mpf(1), 3) + around(-mpmath.mpf(1), 3)
    xs += [fmt.value(i) for i in (1, 2, 3, fmt.TOP - 1, fmt.TOP, fmt.INFINITY_EXPONENT * fmt.TOP - 1)]
    xs += [mpmath.ldexp(1, e) for e in (-33, -32, 32, 33, 63, 64, 65)]
    return xs


def exp_points(rng):
    global LN_MAX
    xs = [uniform(rng, -11400, 11356) for _ in range(4000)]
    xs += [uniform(rng, -1, 1) for _ in range(2500)]
    xs += [random_value(rng, -70, 13) for _ in range(2000)]
    xs += [uniform(rng, -11399, -11355) for _ in range(1000)]  # denormal results
    with mpmath.workprec(300):
        ln2 = mpmath.log(2)
        for _ in range(500):  # the edges of the reduction, (k + 1/2) ln 2
            xs += around((rng.randint(-16440, 16380) + mpmath.mpf(0.5)) * ln2, 1)
        xs += around(LN_MAX, 3)  # overflow
        xs += around(mpmath.log(mpmath.ldexp(1, -16382)), 2)  # the smallest normal result
        xs += around(mpmath.log(mpmath.ldexp(1, -16446)), 2)  # half the smallest denormal
    xs += [fmt.value(0), fmt.value(1), fmt.value(-1), mpmath.ldexp(1, -64), -mpmath.ldexp(1, -65)]
    return xs


def log_points(rng):
    xs = [abs(random_value(rng, -16445, 16383)) for _ in range(6000)]
    for _ in range(2500):  # near 1
        d = random_value(rng, -64, -1)
        xs.append(fmt.value(fmt.nearest(1 + d)))
    with mpmath.workprec(200):
        xs += [uniform(rng, mpmath.sqrt(2) * 0.999, mpmath.sqrt(2) * 1.001) for _ in range(500)]
        xs += around(mpmath.sqrt(2), 3) + around(1 / mpmath.sqrt(2), 3)
    xs += [uniform(rng, 0, 4) for _ in range(1000)]
    xs += around(mpmath.mpf(1), 5)
    xs += [fmt.value(i) for i in (1, 2, fmt.TOP - 1, fmt.TOP, fmt.INFINITY_EXPONENT * fmt.TOP - 1)]
    xs += [mpmath.ldexp(1, e) for e in range(-16445, 16384, 997)]
    return xs


def sqrt_points(rng):
    xs = [abs(random_value(rng, -16445, 16383)) for _ in range(4000)]
    for _ in range(2000):  # squares of numbers of 32 bits, at any scale
        y = rng.getrandbits(32) | 1 << 31
        xs.append(mpmath.ldexp(y * y, 2 * rng.randint(-8000, 8000)))
    # Near halfway: x with 4 x 2^k = w^2 - c for an odd w of 65 bits and a small c, so that
    # sqrt(x) lies within about c 2^-66 units of a midpoint between two neighbours.
    for _ in range(3000):
        c = rng.choice([1, -7, 9, -15, 17, 25, -23, 33]) + 8 * rng.randint(-200, 200)
        if c % 8 != 1:
            continue
        for modulus_bits in (65, 66):
            r = 1  # an odd root of w^2 = c modulo 2^modulus_bits, by lifting
            for k in range(3, modulus_bits):
                if (r * r - c) % (1 << (k + 1)) != 0:
                    r += 1 << (k - 1)
            for w in (r, (1 << modulus_bits) - r, r + (1 << (modulus_bits - 1)),
                      (1 << (modulus_bits - 1)) - r):
                w %= 1 << modulus_bits
                if (w * w - c) % (1 << modulus_bits) != 0:
                    continue
                big = (w * w - c) >> modulus_bits
                if (1 << 63) <= big < (1 << 64):
                    xs.append(mpmath.ldexp(big, 2 * rng.randint(-8000, 8000) + modulus_bits - 2))
    xs += [abs(random_value(rng, -16445, -16382)) for _ in range(500)]
    xs += [fmt.value(i) for i in (1, 2, 3, 4, fmt.TOP - 1, fmt.TOP, fmt.INFINITY_EXPONENT * fmt.TOP - 1)]
    xs += around(mpmath.mpf(1), 3) + around(mpmath.mpf(2), 3) + around(mpmath.mpf(4), 3)
    # Roots next to 1 and 2 on either side (the ends of the significand's binade), with x a few
    # places either side of their squares, at two scales.
    for k in range(1, 9):
        for root, spacing in ((1 + mpmath.ldexp(k, -63), 1), (2 - mpmath.ldexp(k, -63), 2)):
            for scale in (0, 2 * rng.randint(-8000, 8000)):
                with mpmath.workprec(300):
                    xs += around(mpmath.ldexp(root * root, scale), 2 * spacing)
    return xs


def power_points(rng):
    pairs = []
    # Whole exponents, in classes of |n|, with x drawn so that x^n stays in range mostly.
    for row, low, high in (("n16", 2, 16), ("n256", 17, 256), ("n65536", 257, 65536),
                           ("n2e31", 65537, 2 ** 31 - 1)):
        for _ in range(1500):
            n = rng.randint(low, high) * rng.choice([1, -1])
            bound = 11000 / abs(n)  # |n ln x| below this
            with mpmath.workprec(100):
                x = fmt.value(fmt.nearest(mpmath.exp(mpmath.mpf(rng.uniform(-bound, bound)))))
            if rng.random() < 0.3:
                x = -x
            pairs.append((row, x, mpmath.mpf(n)))
    for row, bound in (("y1", 1), ("y64", 64), ("y1024", 1024), ("y11356", 11356)):
        for _ in range(1000):
            with mpmath.workprec(100):
                x = fmt.value(fmt.nearest(mpmath.exp(mpmath.mpf(rng.uniform(-700, 700)))))
                t = mpmath.mpf(rng.uniform(-bound, bound))
                y = fmt.value(fmt.nearest(t / mpmath.log(x))) if x != 1 else mpmath.mpf(0.5)
            if y == mpmath.floor(y):
                continue
            pairs.append((row, x, y))
    for _ in range(200):  # x < 0 with a whole y beyond 2^31
        with mpmath.workprec(100):
            y = mpmath.mpf(rng.randint(2 ** 31, 2 ** 40))
            x = -fmt.value(fmt.nearest(1 + mpmath.mpf(rng.uniform(-1, 1)) * 8000 / y))
        pairs.append(("ybig", x, y))
    # Whole n at the edges: the results nearest the overflow and the smallest denormals, and
    # products that leave the range where they are kept as pairs (2^-3000 to 2^3000).
    edges = [(2, 16383), (2, 16384), (-2, 16383), (0.5, 16445), (0.5, 16446), (0.5, -16384),
             (0.5, -16383)]
    with mpmath.workprec(200):
        for n in (2, 3, 7, 300, 16001):
            for bound in (mpmath.ldexp(1, 16384), mpmath.ldexp(1, -16445), mpmath.ldexp(1, 3000),
                          mpmath.ldexp(1, -3000)):
                for x in around(mpmath.root(bound, n), 2):
                    edges.append((x, n))
    for x, n in edges:
        row = "n16" if abs(n) <= 16 else "n256" if abs(n) <= 256 else "n65536"
        pairs.append((row, mpmath.mpf(x), mpmath.mpf(n)))
    # x near 1, its significand at the edge of the logarithm's reduction (near 2^-9 from the node
    # 1 + j/256), with y large: an error in log x is then y times larger in y log x.
    for row, low, high in (("y1024", 64, 1024), ("y11356", 1024, 11356)):
        for _ in range(300):
            j = rng.choice([0, 0, 0, 1, -1, 2, -2, rng.randint(-75, 106)])
            side = rng.choice([1, -1])
            with mpmath.workprec(100):
                node = 1 + mpmath.mpf(j) / 256
                x = fmt.value(fmt.nearest(node + side * mpmath.ldexp(1, -9) *
                                          (1 - mpmath.mpf(rng.random()) / 64)))
                t = mpmath.mpf(rng.uniform(low, high)) * rng.choice([1, -1])
                y = fmt.value(fmt.nearest(t / mpmath.log(x)))
            if y == mpmath.floor(y):
                continue
            pairs.append((row, x, y))
    return pairs


def log_pair_points(rng):
    """log's own points, and the edges of its reduction: m = c +- 2^-9 for the nodes c = 1 + j/256
    near 1, at e = 0 and at two other scales."""
    xs = log_points(random.Random("log"))
    with mpmath.workprec(100):
        for j in list(range(-8, 9)) + [rng.randint(-75, 106) for _ in range(40)]:
            for side in (1, -1):
                m = 1 + mpmath.mpf(j) / 256 + side * mpmath.ldexp(1, -9)
                for e in (0, 0, rng.randint(-16000, 16000)):
                    xs.append(mpmath.ldexp(fmt.value(fmt.nearest(
                        m - side * mpmath.ldexp(rng.randint(0, 1 << 20), -73))), e))
    return xs


def log_pair_line(x):
    """ARG HI LO: the exact log(x) as the value nearest to it and the one nearest to the rest."""
    with mpmath.workprec(400):
        v = mpmath.log(x)
        hi = fmt.nearest(v)
        lo = fmt.nearest(v - fmt.value(hi))
    return "%s %s %s" % (fmt.encode(place(x)), fmt.encode(hi), fmt.encode(lo))


def power_line(item):
    row, x, y = item
    with mpmath.workprec(400):
        if x < 0:
            v = mpmath.power(-x, y) * (-1 if int(y) % 2 else 1)
        else:
            v = mpmath.power(x, y)
    return line(row, [x, y], v)


def job(name):
    rng = random.Random(name)
    if name in ("sin", "cos", "tan"):
        return name, trigonometric(getattr(mpmath, name))
    if name == "atan":
        return name, [line("all", [x], exact(mpmath.atan, 300, x)) for x in atan_points(rng)]
    if name == "exp":
        return name, [line("all", [x], exact(mpmath.exp, 300, x)) for x in exp_points(rng)]
    if name == "log":
        return name, [line("all", [x], exact(mpmath.log, 300, x)) for x in log_points(rng)]
    if name == "sqrt":
        return name, [line("all", [x], exact(mpmath.sqrt, 400, x)) for x in sqrt_points(rng)]
    if name == "power":
        return name, [power_line(item) for item in power_points(rng)]
    if name == "log_pair":
        return name, [log_pair_line(x) for x in log_pair_points(rng)]
    raise ValueError(name)


def main():
    global LN_MAX
    mpmath.mp.prec = 300
    LN_MAX = mpmath.log(fmt.value(fmt.INFINITY_EXPONENT * fmt.TOP - 1))
    names = sys.argv[1:] or ["sin", "cos", "tan", "atan", "exp", "log", "sqrt", "power",
                             "log_pair"]
    with Pool(min(len(names), 6)) as pool:
        for name, lines in pool.imap_unordered(job, names):
            with open(os.path.join(HERE, name + ".txt"), "w") as out:
                out.write("\n".join(lines) + "\n")
            print(name, len(lines), "points")


if __name__ == "__main__":
    main()
