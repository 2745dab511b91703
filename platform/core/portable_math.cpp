// The game's own trigonometry (see portable_math.h): IEEE basic operations only, so that glibc's
// desktop build and musl's browser build compute identical bits. The functions at the end carry
// the C library's names, so the executable's definitions replace the C library's everywhere:
// the dynamic linker binds the shared libraries' references to them, and a static link finds
// them before the C library's archive.
//
// This file deliberately includes no <cmath>: its declarations of the same names differ between
// the C libraries. Its constants come from exact integer arithmetic: π by Machin's formula, the
// arctangents of k/8 by Euler's series.
#include "platform/core/portable_math.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__FAST_MATH__)
#error "portable_math.cpp needs strict IEEE arithmetic: build it without -ffast-math"
#endif
#if FLT_EVAL_METHOD != 0
#error "portable_math.cpp needs float and double evaluated in their own precision"
#endif
#if defined(__clang__)
// A fused multiply-add would round differently from a multiply and an add.
#pragma clang fp contract(off)
#endif

namespace platform::portable {
namespace {

// An unevaluated sum hi + lo, |lo| about an ulp of hi at most: the bits a double alone would lose
// where a result comes from a difference of nearly equal values.
struct Dd {
    double hi, lo;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr Dd kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr Dd kPio2 = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr Dd kPio4 = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
constexpr Dd kThreePio4 = {0x1.2d97c7f3321d2p+1, 0x1.a79394c9e8a0ap-54};
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to an integer.
constexpr double kRoundingShift = 0x1.8p52;

// π/2 in pieces of at most 23 bits at fixed bit positions (the last one the rest), so that for a
// quadrant count n < 2^30 each n * piece is exact and the first differences are exact as well.
constexpr double kPio2Pieces[5] = {0x1.921fb4p+0, 0x1.4442dp-24, 0x1.84698p-48, 0x1.3198ap-69,
                                   0x1.701b839a25205p-92};
// The same for float arguments (n < 2^28): pieces of 25 bits.
constexpr double kPio2PiecesF[3] = {0x1.921fb5p+0, 0x1.110b46p-26, 0x1.1a62633145c07p-54};

// The bits of 2/π after the binary point, 32 at a time: enough for an exact reduction of every
// finite double.
constexpr int kTwoOverPiWordCount = 40;
constexpr uint32_t kTwoOverPiWords[kTwoOverPiWordCount] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d,
};

// atan(k/8) for k = 0..8.
constexpr Dd kAtanOfEighths[9] = {
    {0, 0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

consteval double inverseFactorial(int n) {
    double factorial = 1;  // exact up to 18!
    for (int i = 2; i <= n; ++i) {
        factorial *= i;
    }
    return 1 / factorial;
}

// (The browser's libc++ has no std::bit_cast yet.)
template <class To, class From>
To bitCast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

double absolute(double x) {
    return bitCast<double>(bitCast<uint64_t>(x) & ~(uint64_t(1) << 63));
}
float absolute(float x) {
    return bitCast<float>(bitCast<uint32_t>(x) & ~(uint32_t(1) << 31));
}
bool hasSignBit(double x) {
    return (bitCast<uint64_t>(x) >> 63) != 0;
}
// 2^k for a k in the range of normal doubles.
double powerOfTwo(int k) {
    return bitCast<double>(uint64_t(k + 1023) << 52);
}
// sqrt(x) for a normal x > 0, to within an ulp: halving the exponent's bits is 6% off, and each
// Newton step squares the error. Not the compiler's sqrt: its errno path calls the C library's.
double squareRoot(double x) {
    double y = bitCast<double>((bitCast<uint64_t>(x) >> 1) + (uint64_t(1023) << 51));
    for (int i = 0; i < 4; ++i) {
        y = 0.5 * (y + x / y);
    }
    return y;
}

// Exact sums and products (Knuth's two-sum, Dekker's product with Veltkamp's split).
Dd twoSum(double a, double b) {
    double s = a + b;
    double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}
// The same where |a| >= |b|.
Dd fastTwoSum(double a, double b) {
    double s = a + b;
    return {s, b - (s - a)};
}
Dd twoProduct(double a, double b) {
    auto split = [](double v, double& hi, double& lo) {
        double c = 134217729.0 * v;  // 2^27 + 1
        hi = c - (c - v);
        lo = v - hi;
    };
    double aHi, aLo, bHi, bLo;
    split(a, aHi, aLo);
    split(b, bHi, bLo);
    double p = a * b;
    return {p, ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo};
}
Dd negate(Dd a) {
    return {-a.hi, -a.lo};
}
Dd divide(Dd a, Dd b) {
    double q = a.hi / b.hi;
    Dd p = twoProduct(q, b.hi);
    return {q, (((a.hi - p.hi) - p.lo) + a.lo - q * b.lo) / b.hi};
}
// c - a where c > a >= 0.
Dd subtractFrom(Dd c, Dd a) {
    Dd s = twoSum(c.hi, -a.hi);
    return fastTwoSum(s.hi, s.lo + (c.lo - a.lo));
}

// ---- Argument reduction: x = n * π/2 + r, |r| <= π/4 (a hair more where n rounds the other way).

struct Reduced {
    int quadrant;  // n mod 4
    Dd r;
};

Reduced reduceMedium(double ax) {  // π/4 < ax < 2^30
    double n = (ax * kTwoOverPi + kRoundingShift) - kRoundingShift;
    double a = ax - n * kPio2Pieces[0];
    double b = a - n * kPio2Pieces[1];
    Dd c = twoSum(b, -(n * kPio2Pieces[2]));
    Dd d = twoSum(c.hi, -(n * kPio2Pieces[3]));
    double lo = (d.lo + c.lo) - n * kPio2Pieces[4];
    return {int(int64_t(n) & 3), twoSum(d.hi, lo)};
}

uint32_t bitAt(const uint32_t* words, int i) {
    return i < 0 ? 0 : (words[i >> 5] >> (i & 31)) & 1;
}
uint64_t bitsAt(const uint32_t* words, int low, int count) {
    uint64_t v = 0;
    for (int i = low + count - 1; i >= low; --i) {
        v = v << 1 | bitAt(words, i);
    }
    return v;
}

// Exact for every finite ax >= 2^30: ax * 2/π mod 4 from the bits of 2/π that matter, multiplied
// out in integers. The fraction keeps over 200 bits, more than the closest any double comes to a
// multiple of π/2 takes.
Reduced reduceLarge(double ax) {
    uint64_t bits = bitCast<uint64_t>(ax);
    uint64_t mantissa = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    int exponent = int(bits >> 52) - 1075;  // ax = mantissa * 2^exponent
    // Words whose bits all weigh 2^-(exponent - 2) or more give multiples of 4: skip them.
    int first = exponent >= 34 ? (exponent - 34) / 32 + 1 : 0;
    constexpr int kWindow = 8;
    uint32_t product[kWindow + 2] = {};  // little-endian
    const uint64_t mantissaWords[2] = {mantissa & 0xffffffff, mantissa >> 32};
    for (int row = 0; row < 2; ++row) {
        uint64_t carry = 0;
        for (int t = 0; t < kWindow; ++t) {
            uint64_t word = kTwoOverPiWords[first + kWindow - 1 - t];
            uint64_t sum = mantissaWords[row] * word + product[t + row] + carry;
            product[t + row] = uint32_t(sum);
            carry = sum >> 32;
        }
        product[kWindow + row] += uint32_t(carry);
    }
    int point = 32 * (first + kWindow) - exponent;  // product / 2^point = ax * 2/π (mod 4)
    int quadrant = int(bitAt(product, point) | bitAt(product, point + 1) << 1);
    bool negative = bitAt(product, point - 1) != 0;
    if (negative) {  // the fraction is 1/2 or more: the next quadrant is nearer
        quadrant = (quadrant + 1) & 3;
        uint64_t carry = 1;
        for (uint32_t& word : product) {
            uint64_t v = uint64_t(~word) + carry;
            word = uint32_t(v);
            carry = v >> 32;
        }
    }
    int top = point - 1;
    while (top >= 0 && bitAt(product, top) == 0) {
        --top;
    }
    if (top < 0) {
        return {quadrant, {0, 0}};
    }
    Dd fraction = {double(bitsAt(product, top - 52, 53)) * powerOfTwo(top - 52 - point),
                   double(bitsAt(product, top - 105, 53)) * powerOfTwo(top - 105 - point)};
    Dd p = twoProduct(fraction.hi, kPio2.hi);
    Dd r = fastTwoSum(p.hi, p.lo + (fraction.hi * kPio2.lo + fraction.lo * kPio2.hi));
    return {quadrant, negative ? negate(r) : r};
}

Reduced reduce(double ax) {
    if (ax <= kPio4.hi) {
        return {0, {ax, 0}};
    }
    return ax < 0x1p30 ? reduceMedium(ax) : reduceLarge(ax);
}

// ---- sin and cos on |r| <= π/4: their Taylor series, cut where the next term is below 2^-60.

Dd sinKernel(Dd r) {
    double z = r.hi * r.hi;
    double series =
        -inverseFactorial(3) +
        z * (inverseFactorial(5) +
             z * (-inverseFactorial(7) +
                  z * (inverseFactorial(9) +
                       z * (-inverseFactorial(11) +
                            z * (inverseFactorial(13) +
                                 z * (-inverseFactorial(15) + z * inverseFactorial(17)))))));
    return fastTwoSum(r.hi, r.hi * z * series + r.lo * (1 - 0.5 * z));
}

Dd cosKernel(Dd r) {
    Dd z = twoProduct(r.hi, r.hi);
    double series =
        inverseFactorial(4) +
        z.hi * (-inverseFactorial(6) +
                z.hi * (inverseFactorial(8) +
                        z.hi * (-inverseFactorial(10) +
                                z.hi * (inverseFactorial(12) +
                                        z.hi * (-inverseFactorial(14) +
                                                z.hi * (inverseFactorial(16) -
                                                        z.hi * inverseFactorial(18)))))));
    Dd w = fastTwoSum(1, -0.5 * z.hi);
    double tail = z.hi * z.hi * series - (0.5 * z.lo + r.hi * r.lo);
    return fastTwoSum(w.hi, w.lo + tail);
}

// The sine of n * π/2 + r is ±sin(r) or ±cos(r) by the quadrant; the cosine is one quadrant on.
Dd sineOf(int quadrant, Dd r) {
    switch (quadrant & 3) {
        case 0:
            return sinKernel(r);
        case 1:
            return cosKernel(r);
        case 2:
            return negate(sinKernel(r));
        default:
            return negate(cosKernel(r));
    }
}

double tangentOf(const Reduced& a) {
    Dd s = sinKernel(a.r);
    Dd c = cosKernel(a.r);
    Dd t = (a.quadrant & 1) == 0 ? divide(s, c) : negate(divide(c, s));
    return t.hi + t.lo;
}

// ---- The float versions: a cheaper reduction and shorter series, in double, rounded once.

struct ReducedF {
    int quadrant;
    double r;
};

ReducedF reduceF(double ax) {
    if (ax <= kPio4.hi) {
        return {0, ax};
    }
    if (ax < 0x1p28) {
        double n = (ax * kTwoOverPi + kRoundingShift) - kRoundingShift;
        double r = ((ax - n * kPio2PiecesF[0]) - n * kPio2PiecesF[1]) - n * kPio2PiecesF[2];
        return {int(int64_t(n) & 3), r};
    }
    Reduced a = reduce(ax);
    return {a.quadrant, a.r.hi};
}

// Cut where the next term is below 2^-44 of the result, so that rounding to float is nearly
// always correct.
double sinPolyF(double r) {
    double z = r * r;
    return r + r * z *
                   (-inverseFactorial(3) +
                    z * (inverseFactorial(5) +
                         z * (-inverseFactorial(7) +
                              z * (inverseFactorial(9) +
                                   z * (-inverseFactorial(11) + z * inverseFactorial(13))))));
}
double cosPolyF(double r) {
    double z = r * r;
    return 1 + z * (-0.5 +
                    z * (inverseFactorial(4) +
                         z * (-inverseFactorial(6) +
                              z * (inverseFactorial(8) +
                                   z * (-inverseFactorial(10) +
                                        z * (inverseFactorial(12) - z * inverseFactorial(14)))))));
}
double sineOfF(int quadrant, double r) {
    switch (quadrant & 3) {
        case 0:
            return sinPolyF(r);
        case 1:
            return cosPolyF(r);
        case 2:
            return -sinPolyF(r);
        default:
            return -cosPolyF(r);
    }
}

// ---- Arctangents.

// atan(u) for 0 <= u <= 1 (a little more is fine): atan(c) + atan((u - c) / (1 + c u)) with c the
// nearest eighth leaves |t| <= 1/16, where eight terms of atan's series reach 2^-60.
Dd atanAtMostOne(Dd u) {
    int k = int(u.hi * 8 + 0.5);
    if (k > 8) {
        k = 8;
    }
    Dd t = u;
    if (k > 0) {
        double c = k * 0.125;
        Dd numerator = twoSum(u.hi - c, u.lo);  // u.hi - c is exact
        Dd cu = twoProduct(c, u.hi);
        Dd denominator = twoSum(1, cu.hi);
        denominator.lo += cu.lo + c * u.lo;
        t = divide(numerator, denominator);
    }
    double z = t.hi * t.hi;
    double series =
        -1.0 / 3 +
        z * (1.0 / 5 +
             z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13 + z * (-1.0 / 15))))));
    double tail = t.hi * z * series + t.lo * (1 - z);
    Dd base = kAtanOfEighths[k];
    Dd s = twoSum(base.hi, t.hi);
    return fastTwoSum(s.hi, s.lo + (base.lo + tail));
}

// atan(num / den) for 0 <= num <= den.
Dd atanOfRatio(Dd num, Dd den) {
    return atanAtMostOne(divide(num, den));
}

// sqrt(1 - a^2) for 0 <= a < 1, with 1 - a^2 formed exactly first and the root's rounding
// error kept in lo.
Dd sqrtOneMinusSquare(double a) {
    Dd w;
    if (a >= 0.5) {
        double d = 1 - a;  // exact
        Dd sum = twoSum(1, a);
        Dd p = twoProduct(d, sum.hi);
        w = fastTwoSum(p.hi, p.lo + d * sum.lo);
    } else {
        Dd square = twoProduct(a, a);
        Dd difference = fastTwoSum(1, -square.hi);
        w = fastTwoSum(difference.hi, difference.lo - square.lo);
    }
    double root = squareRoot(w.hi);
    Dd check = twoProduct(root, root);
    return {root, (((w.hi - check.hi) - check.lo) + w.lo) / (2 * root)};
}

}  // namespace

double sin(double x) {
    double ax = absolute(x);
    if (!(ax < kInfinity)) {
        return x != x ? x : kNaN;
    }
    if (ax < 0x1p-26) {
        return x;
    }
    Reduced a = reduce(ax);
    double s = sineOf(a.quadrant, a.r).hi;
    return x < 0 ? -s : s;
}

double cos(double x) {
    double ax = absolute(x);
    if (!(ax < kInfinity)) {
        return x != x ? x : kNaN;
    }
    if (ax < 0x1p-27) {
        return 1;
    }
    Reduced a = reduce(ax);
    return sineOf(a.quadrant + 1, a.r).hi;
}

double tan(double x) {
    double ax = absolute(x);
    if (!(ax < kInfinity)) {
        return x != x ? x : kNaN;
    }
    if (ax < 0x1p-27) {
        return x;
    }
    double t = tangentOf(reduce(ax));
    return x < 0 ? -t : t;
}

void sincos(double x, double* sine, double* cosine) {
    double ax = absolute(x);
    if (!(ax < kInfinity)) {
        *sine = *cosine = x != x ? x : kNaN;
        return;
    }
    if (ax < 0x1p-27) {
        *sine = x;
        *cosine = 1;
        return;
    }
    Reduced a = reduce(ax);
    double s = sineOf(a.quadrant, a.r).hi;
    *sine = x < 0 ? -s : s;
    *cosine = sineOf(a.quadrant + 1, a.r).hi;
}

double atan(double x) {
    if (x != x) {
        return x;
    }
    double ax = absolute(x);
    if (ax < 0x1p-27) {
        return x;
    }
    double a;
    if (ax > 0x1p60) {  // π/2 - 1/ax rounds to π/2
        a = kPio2.hi;
    } else if (ax <= 1) {
        a = atanAtMostOne({ax, 0}).hi;
    } else {
        a = subtractFrom(kPio2, atanOfRatio({1, 0}, {ax, 0})).hi;
    }
    return x < 0 ? -a : a;
}

double atan2(double y, double x) {
    if (y != y) {
        return y;
    }
    if (x != x) {
        return x;
    }
    double ay = absolute(y);
    double ax = absolute(x);
    bool left = hasSignBit(x);  // x < 0 or x == -0
    Dd angle;                   // the angle for |y|
    if (ay == 0) {
        angle = left ? kPi : Dd{0, 0};
    } else if (ax == kInfinity) {
        angle = ay == kInfinity ? (left ? kThreePio4 : kPio4) : (left ? kPi : Dd{0, 0});
    } else if (ay == kInfinity || ax == 0 || ay > ax * 0x1p60) {
        angle = kPio2;
    } else if (ay < ax * 0x1p-60) {
        if (!left) {
            return y / x;  // atan(q) rounds to q
        }
        angle = kPi;
    } else {
        // The ratio is within 2^60 of 1: scaled, both stay far from overflow and underflow.
        double larger = ay > ax ? ay : ax;
        if (larger > 0x1p500) {
            ax *= 0x1p-600;
            ay *= 0x1p-600;
        } else if (larger < 0x1p-500) {
            ax *= 0x1p600;
            ay *= 0x1p600;
        }
        angle = ay <= ax ? atanOfRatio({ay, 0}, {ax, 0})
                         : subtractFrom(kPio2, atanOfRatio({ax, 0}, {ay, 0}));
        if (left) {
            angle = subtractFrom(kPi, angle);
        }
    }
    return hasSignBit(y) ? -angle.hi : angle.hi;
}

double asin(double x) {
    if (x != x) {
        return x;
    }
    double ax = absolute(x);
    if (ax > 1) {
        return kNaN;
    }
    if (ax < 0x1p-26) {
        return x;
    }
    double a = kPio2.hi;
    if (ax < 1) {
        Dd s = sqrtOneMinusSquare(ax);
        a = (ax <= s.hi ? atanOfRatio({ax, 0}, s) : subtractFrom(kPio2, atanOfRatio(s, {ax, 0})))
                .hi;
    }
    return x < 0 ? -a : a;
}

double acos(double x) {
    if (x != x) {
        return x;
    }
    double ax = absolute(x);
    if (ax > 1) {
        return kNaN;
    }
    Dd angle = {0, 0};  // acos(|x|)
    if (ax < 1) {
        Dd s = sqrtOneMinusSquare(ax);
        angle = ax >= s.hi ? atanOfRatio(s, {ax, 0}) : subtractFrom(kPio2, atanOfRatio({ax, 0}, s));
    }
    return (x < 0 ? subtractFrom(kPi, angle) : angle).hi;
}

float sin(float x) {
    float ax = absolute(x);
    if (!(ax < std::numeric_limits<float>::infinity())) {
        return x != x ? x : kNaNf;
    }
    if (ax < 0x1p-12f) {
        return x;
    }
    ReducedF a = reduceF(ax);
    float s = float(sineOfF(a.quadrant, a.r));
    return x < 0 ? -s : s;
}

float cos(float x) {
    float ax = absolute(x);
    if (!(ax < std::numeric_limits<float>::infinity())) {
        return x != x ? x : kNaNf;
    }
    if (ax < 0x1p-12f) {
        return 1;
    }
    ReducedF a = reduceF(ax);
    return float(sineOfF(a.quadrant + 1, a.r));
}

float tan(float x) {
    float ax = absolute(x);
    if (!(ax < std::numeric_limits<float>::infinity())) {
        return x != x ? x : kNaNf;
    }
    if (ax < 0x1p-12f) {
        return x;
    }
    ReducedF a = reduceF(ax);
    double s = sinPolyF(a.r);
    double c = cosPolyF(a.r);
    float t = float((a.quadrant & 1) == 0 ? s / c : -c / s);
    return x < 0 ? -t : t;
}

void sincos(float x, float* sine, float* cosine) {
    float ax = absolute(x);
    if (!(ax < std::numeric_limits<float>::infinity())) {
        *sine = *cosine = x != x ? x : kNaNf;
        return;
    }
    if (ax < 0x1p-12f) {
        *sine = x;
        *cosine = 1;
        return;
    }
    ReducedF a = reduceF(ax);
    float s = float(sineOfF(a.quadrant, a.r));
    *sine = x < 0 ? -s : s;
    *cosine = float(sineOfF(a.quadrant + 1, a.r));
}

// A NaN is returned before any conversion: WebAssembly need not keep a NaN's bits through one.
float atan(float x) {
    return x != x ? x : float(atan(double(x)));
}
float atan2(float y, float x) {
    if (y != y) {
        return y;
    }
    return x != x ? x : float(atan2(double(y), double(x)));
}
float asin(float x) {
    return x != x ? x : float(asin(double(x)));
}
float acos(float x) {
    return x != x ? x : float(acos(double(x)));
}

float hypot(float x, float y) {
    // The squares are exact in double and the sum rounds once; the root is the IEEE one.
    if (x - x != 0 || y - y != 0) {  // an infinity or a NaN
        if (absolute(x) == std::numeric_limits<float>::infinity() ||
            absolute(y) == std::numeric_limits<float>::infinity())
            return std::numeric_limits<float>::infinity();
        return x != x ? x : y;
    }
    const double sum = static_cast<double>(x) * x + static_cast<double>(y) * y;
    return sum == 0 ? 0.0f : static_cast<float>(squareRoot(sum));
}

}  // namespace platform::portable

// The C library's names. glibc declares them noexcept, and they throw nothing.
extern "C" {

float sinf(float x) noexcept {
    return platform::portable::sin(x);
}
float cosf(float x) noexcept {
    return platform::portable::cos(x);
}
float tanf(float x) noexcept {
    return platform::portable::tan(x);
}
// GCC turns sinf(x) and cosf(x) of one x into this.
void sincosf(float x, float* sine, float* cosine) noexcept {
    platform::portable::sincos(x, sine, cosine);
}
float atanf(float x) noexcept {
    return platform::portable::atan(x);
}
float atan2f(float y, float x) noexcept {
    return platform::portable::atan2(y, x);
}
float asinf(float x) noexcept {
    return platform::portable::asin(x);
}
float acosf(float x) noexcept {
    return platform::portable::acos(x);
}
float hypotf(float x, float y) noexcept {
    return platform::portable::hypot(x, y);
}

double sin(double x) noexcept {
    return platform::portable::sin(x);
}
double cos(double x) noexcept {
    return platform::portable::cos(x);
}
double tan(double x) noexcept {
    return platform::portable::tan(x);
}
void sincos(double x, double* sine, double* cosine) noexcept {
    platform::portable::sincos(x, sine, cosine);
}
double atan(double x) noexcept {
    return platform::portable::atan(x);
}
double atan2(double y, double x) noexcept {
    return platform::portable::atan2(y, x);
}
double asin(double x) noexcept {
    return platform::portable::asin(x);
}
double acos(double x) noexcept {
    return platform::portable::acos(x);
}

}  // extern "C"
