"""The 80-bit extended format in Python integers, for the generator of the elementary functions'
reference data. A value the format holds is named by its place: 0 for zero, the magnitude's
encoding read as one integer (with the integer bit folded in) for a positive value, its negation
for a negative one; neighbours are one apart, and infinity is the largest finite value plus one."""
import mpmath

BIAS = 16383
MIN_SCALE = 1 - BIAS - 63  # the scale of a denormal's last bit: 2^-16445
INFINITY_EXPONENT = 0x7FFF
TOP = 1 << 63


def place_of(sig, scale):
    """The place of sig * 2^scale (an integer and a power of two), which the format holds."""
    if sig == 0:
        return 0
    while sig >= 2 * TOP:
        assert sig % 2 == 0, "not a value of the format"
        sig >>= 1
        scale += 1
    while sig < TOP and scale > MIN_SCALE:
        sig <<= 1
        scale -= 1
    assert scale >= MIN_SCALE, "below the denormals"
    if sig < TOP:
        return sig
    exponent = scale - MIN_SCALE + 1
    if exponent >= INFINITY_EXPONENT:
        return INFINITY_EXPONENT * TOP
    return exponent * TOP + sig - TOP


def fields(place):
    """(sign, exponent field, significand) of a place."""
    sign = 1 if place < 0 else 0
    place = abs(place)
    exponent = place // TOP
    sig = place if exponent == 0 else place - exponent * TOP + TOP
    return sign, exponent, sig


def encode(place):
    """The bits as the test reads them: sign with exponent, then significand, in hex."""
    sign, exponent, sig = fields(place)
    return "%04x%016x" % ((sign << 15) | exponent, sig)


def decode(text):
    """The place of an encoding."""
    sign_exponent, sig = int(text[:4], 16), int(text[4:], 16)
    exponent = sign_exponent & 0x7FFF
    place = sig if exponent == 0 else exponent * TOP + sig - TOP
    return -place if sign_exponent >> 15 else place


def value(place):
    """The exact value at a place, as an mpf (exact at any precision: it is a dyadic number)."""
    sign, exponent, sig = fields(place)
    scale = MIN_SCALE if exponent == 0 else MIN_SCALE + exponent - 1
    v = mpmath.ldexp(mpmath.mpf(sig), scale)
    return -v if sign else v


def rounded(v, bits=64):
    """(sig, scale) of |v| rounded to nearest, ties to even, to `bits` significant bits, with no
    bound on the exponent (for constants)."""
    _, man, exp, _ = v._mpf_
    man = int(man)
    drop = man.bit_length() - bits
    if drop <= 0:
        return man, exp
    kept = man >> drop
    rest = man - (kept << drop)
    half = 1 << (drop - 1)
    if rest > half or (rest == half and kept & 1):
        kept += 1
    return kept, exp + drop


def nearest(v):
    """The place nearest to the mpf v in the format, denormals included; beyond the largest
    finite value, where rounding overflows, infinity's place."""
    sign, man, exp, _ = v._mpf_
    man = int(man)
    if man == 0:
        return 0
    top = exp + man.bit_length() - 1  # 2^top <= |v| < 2^(top + 1)
    lsb = max(top - 63, MIN_SCALE)
    if exp >= lsb:
        kept = man << (exp - lsb)
    else:
        drop = lsb - exp
        kept = man >> drop
        rest = man - (kept << drop)
        half = 1 << (drop - 1)
        if rest > half or (rest == half and kept & 1):
            kept += 1
    place = place_of(kept, lsb) if kept else 0
    return -place if sign else place


def reference(v):
    """(place, fraction): the place nearest to the exact value v, and v's distance from it in
    units of the spacing to the neighbour on v's side, with the place's sign (so the exact value
    lies at place + fraction on the line of places)."""
    place = nearest(v)
    if abs(place) >= INFINITY_EXPONENT * TOP:
        return place, mpmath.mpf(0)
    near = value(place)
    if v == near:
        return place, mpmath.mpf(0)
    step = 1 if v > near else -1
    spacing = abs(value(place + step) - near)
    return place, step * abs(v - near) / spacing
