#!/usr/bin/python3
# Writes decimal_numbers.txt: decimal texts of a formula's number with the 80-bit extended
# value each rounds to (nearest, ties to even, denormals included), worked out with Python's
# exact fractions: "TEXT<TAB>SIGN_EXPONENT:SIGNIFICAND" in hex, or "TEXT<TAB>too large".
# Random cases are drawn from a fixed seed, so the file is the same every run.
#   /usr/bin/python3 tests/data/decimal_numbers.py > tests/data/decimal_numbers.txt
import random
import sys
import re
from fractions import Fraction

BIAS = 16383
LEAST = -16445  # the scale of the smallest denormal


def exact_value(text):
    m = re.fullmatch(r'(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?', text)
    whole, fraction, exponent = m.group(1), m.group(2) or '', int(m.group(3) or 0)
    digits = int(whole + fraction or '0')
    exponent -= len(fraction)
    if digits == 0:
        return Fraction(0)
    if exponent > 6000:
        return None  # far beyond the largest value
    if exponent + len(str(digits)) < -6000:
        return Fraction(0)  # far below the smallest denormal: rounds to 0
    return digits * Fraction(10) ** exponent


def encoding(value):
    if value is None:
        return 'too large'
    if value == 0:
        return '0000:0000000000000000'
    e = value.numerator.bit_length() - value.denominator.bit_length()
    if Fraction(2) ** e > value:
        e -= 1
    least = max(e - 63, LEAST)
    scaled = value / Fraction(2) ** least
    q = scaled.numerator // scaled.denominator
    rest = scaled - q
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and q % 2 == 1):
        q += 1
    if q == 1 << 64:
        q, least = 1 << 63, least + 1
    if q >= 1 << 63:
        biased = least + 63 + BIAS
        if biased > 0x7FFE:
            return 'too large'
        return '%04X:%016X' % (biased, q)
    return '0000:%016X' % q  # a denormal, or 0


def exact_decimal(value):
    """The finite decimal text of a value whose denominator is a power of two."""
    n, d = value.numerator, value.denominator
    places = d.bit_length() - 1
    digits = str(n * 5 ** places)
    if places == 0:
        return digits
    digits = digits.rjust(places + 1, '0')
    return digits[:-places] + '.' + digits[-places:]


def midpoint_cases(rng, exponent):
    # Halfway between two neighbours of 64 bits at this binary exponent, and just either side.
    q = rng.randrange(1 << 63, 1 << 64)
    mid = (2 * q + 1) * Fraction(2) ** (exponent - 64)
    text = exact_decimal(mid)
    above = text + ('1' if '.' in text else '.1')
    below = exact_decimal(mid - Fraction(2) ** (exponent - 64) / 2 ** 20)
    return [text, above, below]


def main():
    sys.set_int_max_str_digits(0)
    rng = random.Random(27)
    texts = [
        '0', '1', '1.', '.5', '0.5', '2', '10', '0.1', '0.2', '0.3', '1e0', '1E+0', '1e-0',
        '00000.000e-5', '0e999999999999', '0.0e-999999999999', '1e-999999999999',
        '1e999999999999', '3.14159265358979323846264338327950288419716939937510',
        '18446744073709551615', '18446744073709551616', '18446744073709551617',
        '9223372036854775807', '9223372036854775808', '36893488147419103231',
        '1e4932', '1.1897314953572317650e4932', '1.18973149535723176502e4932',
        '1.18973149535723176508575932662800702e4932', '1.2e4932', '1e4933',
        '0.000118973149535723176502e4936', '0.0001e4937', '9999e4929', '10000e4929',
        '3.6451995318824746025e-4951', '3.64519953188247460252840593361941982e-4951',
        '1.8225997659412373012e-4951', '1.8225997659412373013e-4951', '1e-4951', '1e-4952',
        '3.3621031431120935063e-4932', '3.3621031431120935062e-4932',
        '123456789012345678901234567890', '0.000000000000000000000000000001',
        '4.9406564584124654e-324', '2.2250738585072014e-308', '1.7976931348623157e308',
        '1.401298464324817e-45', '3.4028234663852886e38', '3.4028235677973366e38',
    ]
    # The largest value, and halfway above it (ties to even: beyond) and just below halfway.
    largest = ((1 << 64) - 1) * Fraction(2) ** (16383 - 63)
    half_ulp = Fraction(2) ** (16383 - 64)
    texts += [exact_decimal(largest), exact_decimal(largest + half_ulp),
              exact_decimal(largest + half_ulp - 1)]
    # The smallest denormal, half of it (a tie: to 0) and just above half.
    smallest = Fraction(2) ** LEAST
    texts += [exact_decimal(smallest), exact_decimal(smallest / 2),
              exact_decimal(smallest / 2) + '1']
    for exponent in [rng.randrange(-300, 300) for _ in range(400)] + [-16382, -16390, 16383]:
        texts += midpoint_cases(rng, exponent)
    for _ in range(3000):
        digits = ''.join(rng.choice('0123456789') for _ in range(rng.randrange(1, 45)))
        point = rng.randrange(0, len(digits) + 1)
        text = digits[:point] + '.' + digits[point:] if rng.random() < 0.7 else digits
        if text == '.':
            text = '0.'
        if rng.random() < 0.8:
            text += rng.choice('eE') + rng.choice(['', '+', '-']) + str(
                rng.choice([rng.randrange(0, 40), rng.randrange(0, 5000)]))
        texts.append(text)
    for text in texts:
        print('%s\t%s' % (text, encoding(exact_value(text))))


main()
