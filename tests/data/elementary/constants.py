#!/usr/bin/python3
"""Prints the constants of src/elementary/ as C++: every one an integer significand times a power
of two, which both the hardware and the software extended type hold exactly.
  /usr/bin/python3 tests/data/elementary/constants.py   (Debian's python3-mpmath)"""
import mpmath

from extended_format import rounded

mpmath.mp.prec = 17000


def literal(v, bits=64):
    if v == 0:
        return "Extended(0)"
    sig, exp = rounded(v, bits)
    text = "Hex(0x%X, 0x1p%d)" % (sig, exp)
    return ("-" if v < 0 else "") + text


def split(v, parts):
    """v as a sum of pieces, each the leading `bits` bits of what is left."""
    pieces = []
    rest = v
    for bits in parts:
        sig, exp = rounded(rest, bits)
        piece = mpmath.ldexp(sig, exp) * (1 if rest >= 0 else -1)
        pieces.append(literal(piece, 64))
        rest -= piece
    return pieces


def main():
    pi = mpmath.pi
    print("// pi")
    print("kPi =", literal(pi))
    print("// 2/pi")
    print("kTwoOverPi =", literal(2 / pi))
    print("// pi/2 in four parts: 44, 44, 44 and 64 bits")
    for i, p in enumerate(split(pi / 2, [44, 44, 44, 64])):
        print("kHalfPi%d =" % (i + 1), p)
    print("// pi/2 as a pair")
    for i, p in enumerate(split(pi / 2, [64, 64])):
        print("kHalfPiPair%d =" % (i + 1), p)
    print("// ln 2: 49 bits and 64 bits")
    for i, p in enumerate(split(mpmath.log(2), [49, 64])):
        print("kLn2Part%d =" % (i + 1), p)
    print("// 1/ln 2")
    print("kInverseLn2 =", literal(1 / mpmath.log(2)))
    print("// sqrt(2)")
    print("kSqrt2 =", literal(mpmath.sqrt(2)))
    print("// atan(k/8), k = 1..8, as pairs")
    for k in range(1, 9):
        print("{%s}," % ", ".join(split(mpmath.atan(mpmath.mpf(k) / 8), [64, 64])))
    print("// sin: (-1)^k/(2k+1)!, k = 1..9")
    for k in range(1, 10):
        print(literal(mpmath.mpf(-1) ** k / mpmath.factorial(2 * k + 1)) + ",")
    print("// cos: (-1)^k/(2k)!, k = 2..10")
    for k in range(2, 11):
        print(literal(mpmath.mpf(-1) ** k / mpmath.factorial(2 * k)) + ",")
    print("// exp: 1/n!, n = 2..16")
    for n in range(2, 17):
        print(literal(1 / mpmath.factorial(n)) + ",")
    print("// atan: (-1)^k/(2k+1), k = 1..8")
    for k in range(1, 9):
        print(literal(mpmath.mpf(-1) ** k / (2 * k + 1)) + ",")



def digits(count=521):
    """2/pi in 32-bit digits: 2/pi = sum of d[k] 2^(-32 (k + 1))."""
    scaled = int(mpmath.floor(mpmath.ldexp(2 / mpmath.pi, 32 * count)))
    values = [(scaled >> (32 * (count - 1 - k))) & 0xFFFFFFFF for k in range(count)]
    for i in range(0, count, 6):
        print("    " + " ".join("0x%08X," % v for v in values[i:i + 6]))


def log_table():
    """log(1 + j/256) as pairs, j = -75..106 (the eighths of m in [sqrt(1/2), sqrt(2)))."""
    for j in range(-75, 107):
        print("    {%s}," % ", ".join(split(mpmath.log(1 + mpmath.mpf(j) / 256), [64, 64])))
    print("// log(1+u): (-1)^(k+1)/k, k = 3..14")
    for k in range(3, 15):
        print(literal(mpmath.mpf(-1) ** (k + 1) / k) + ",")


if __name__ == "__main__":
    import sys
    {"digits": digits, "log_table": log_table}.get(" ".join(sys.argv[1:]), main)()
