#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/core/portable_math.h"

namespace pm = platform::portable;

namespace {

// ---- References, in long double and by other means than the routines: π/2 in 32-bit pieces for
// the reduction, Taylor series for sin and cos, angle halving and a series for atan.

using Long = long double;
static_assert(std::numeric_limits<Long>::digits >= 64, "the references need 64-bit long doubles");

// n * piece is exact for n < 2^32 (from π by Machin's formula, in integers).
constexpr Long kPio2Pieces[5] = {0xc90fdaa200000000p-63L, 0x85a308d000000000p-97L,
                                 0xc4c6628b00000000p-127L, 0x80dc1cd100000000p-159L,
                                 0xa4093822299f31d0p-193L};
constexpr Long kTwoOverPi = 0xa2f9836e4e44152ap-64L;
const Long kPio2L = kPio2Pieces[0] + kPio2Pieces[1] + kPio2Pieces[2];
const Long kPiL = 2 * kPio2L;

void twoSum(Long a, Long b, Long& sum, Long& error) {
    sum = a + b;
    Long bPart = sum - a;
    error = (a - (sum - bPart)) + (b - bPart);
}

Long taylorSin(Long r) {
    Long sum = 0, term = r;
    for (int k = 1; k < 60; k += 2) {
        sum += term;
        term *= -r * r / ((k + 1) * (k + 2));
    }
    return sum;
}

Long taylorCos(Long r) {
    Long sum = 0, term = 1;
    for (int k = 0; k < 60; k += 2) {
        sum += term;
        term *= -r * r / ((k + 1) * (k + 2));
    }
    return sum;
}

// x = n π/2 + r for |x| < 2^32: the first two differences are exact, the third is kept as sum
// and error. (LargeArgumentsAreReducedExactly has larger ones.)
Long reduceL(double x, int& quadrant) {
    Long n = std::nearbyint(Long(x) * kTwoOverPi);
    Long a = (Long(x) - n * kPio2Pieces[0]) - n * kPio2Pieces[1];
    Long sum, error;
    twoSum(a, -(n * kPio2Pieces[2]), sum, error);
    quadrant = int(((static_cast<int64_t>(n) % 4) + 4) % 4);
    return sum + ((error - n * kPio2Pieces[3]) - n * kPio2Pieces[4]);
}

Long referenceSin(double x) {
    int q;
    Long r = reduceL(x, q);
    Long v[4] = {taylorSin(r), taylorCos(r), -taylorSin(r), -taylorCos(r)};
    return v[q];
}
Long referenceCos(double x) {
    int q;
    Long r = reduceL(x, q);
    Long v[4] = {taylorCos(r), -taylorSin(r), -taylorCos(r), taylorSin(r)};
    return v[q];
}
Long referenceTan(double x) {
    return referenceSin(x) / referenceCos(x);
}

// tan(θ/2) = t / (1 + sqrt(1 + t²)) three times brings t below 0.1, where the series is quick.
Long atanL(Long t) {
    if (t < 0) {
        return -atanL(-t);
    }
    if (t > 1) {
        return kPio2L - atanL(1 / t);
    }
    for (int i = 0; i < 3; ++i) {
        t = t / (1 + std::sqrt(1 + t * t));
    }
    Long sum = 0, power = t;
    for (int k = 0; k < 40; ++k) {
        sum += (k % 2 == 0 ? power : -power) / (2 * k + 1);
        power *= t * t;
    }
    return 8 * sum;
}

// For finite, non-zero arguments.
Long atan2L(Long y, Long x) {
    Long angle = atanL(std::fabs(y) / std::fabs(x));
    if (x < 0) {
        angle = kPiL - angle;
    }
    return y < 0 ? -angle : angle;
}

Long referenceAtan(double x) {
    return atanL(x);
}
Long referenceAsin(double x) {
    return x == 0 ? Long(x) : atan2L(x, std::sqrt((1 - Long(x)) * (1 + Long(x))));
}
Long referenceAcos(double x) {
    return x == 1 ? 0 : atan2L(std::sqrt((1 - Long(x)) * (1 + Long(x))), x);
}

// The error of got in units in the last place of T at the reference's magnitude.
template <class T>
Long ulpsOff(T got, Long want) {
    int exponent = 0;
    std::frexp(want, &exponent);
    using Limits = std::numeric_limits<T>;
    int ulpExponent = exponent - Limits::digits;
    if (ulpExponent < Limits::min_exponent - Limits::digits) {
        ulpExponent = Limits::min_exponent - Limits::digits;
    }
    return std::fabs(Long(got) - want) / std::ldexp(Long(1), ulpExponent);
}

constexpr Long kFloatBound = 1;
constexpr Long kDoubleBound = 2;

struct Function {
    const char* name;
    double (*portable)(double);
    float (*portableF)(float);
    Long (*reference)(double);
};
const Function kSin = {"sin", pm::sin, pm::sin, referenceSin};
const Function kCos = {"cos", pm::cos, pm::cos, referenceCos};
const Function kTan = {"tan", pm::tan, pm::tan, referenceTan};
const Function kAtan = {"atan", pm::atan, pm::atan, referenceAtan};
const Function kAsin = {"asin", pm::asin, pm::asin, referenceAsin};
const Function kAcos = {"acos", pm::acos, pm::acos, referenceAcos};

std::string hex(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// Checks the double routine at x and -x, and the float one where x is a float.
void expectAccurate(const Function& f, double x) {
    for (double v : {x, -x}) {
        EXPECT_LE(ulpsOff(f.portable(v), f.reference(v)), kDoubleBound)
            << f.name << "(" << hex(v) << ")";
        if (double(float(v)) == v) {
            EXPECT_LE(ulpsOff(f.portableF(float(v)), f.reference(v)), kFloatBound)
                << f.name << "f(" << hex(v) << ")";
        }
    }
}

double next(double x, int steps) {
    for (; steps > 0; --steps) {
        x = std::nextafter(x, std::numeric_limits<double>::infinity());
    }
    for (; steps < 0; ++steps) {
        x = std::nextafter(x, -std::numeric_limits<double>::infinity());
    }
    return x;
}

template <class T>
uint64_t bitsOf(T v) {
    if constexpr (sizeof(T) == 8) {
        uint64_t b;
        std::memcpy(&b, &v, 8);
        return b;
    } else {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        return b;
    }
}

template <class T>
struct Exact {
    const char* call;
    T got, want;
};
template <class T>
void expectSameBits(const std::vector<Exact<T>>& cases) {
    for (const Exact<T>& c : cases) {
        EXPECT_EQ(bitsOf(c.got), bitsOf(c.want))
            << c.call << " gave " << hex(c.got) << ", not " << hex(c.want);
    }
}

}  // namespace

// What C's annex F asks at zeros, infinities, NaNs and the ends of the domains, bit for bit (the
// signs of zeros included). A NaN argument comes back as it is; a domain error gives the default
// quiet NaN, so that even NaN bits agree between builds.
TEST(PortableMath, SpecialValuesAreExact) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double payload = -std::nan("0x123");
    constexpr double pi = 0x1.921fb54442d18p+1, pio2 = 0x1.921fb54442d18p+0;
    constexpr double pio4 = 0x1.921fb54442d18p-1, threePio4 = 0x1.2d97c7f3321d2p+1;
    double s = 1, c = 1;
    pm::sincos(-0.0, &s, &c);
    expectSameBits<double>({
        {"sin(+0)", pm::sin(0.0), 0.0},
        {"sin(-0)", pm::sin(-0.0), -0.0},
        {"sin(inf)", pm::sin(inf), nan},
        {"sin(-inf)", pm::sin(-inf), nan},
        {"sin(NaN)", pm::sin(payload), payload},
        {"cos(-0)", pm::cos(-0.0), 1},
        {"cos(inf)", pm::cos(inf), nan},
        {"cos(NaN)", pm::cos(payload), payload},
        {"tan(-0)", pm::tan(-0.0), -0.0},
        {"tan(-inf)", pm::tan(-inf), nan},
        {"sincos(-0) sine", s, -0.0},
        {"sincos(-0) cosine", c, 1},
        {"atan(-0)", pm::atan(-0.0), -0.0},
        {"atan(inf)", pm::atan(inf), pio2},
        {"atan(-inf)", pm::atan(-inf), -pio2},
        {"atan(1)", pm::atan(1.0), pio4},
        {"atan(NaN)", pm::atan(payload), payload},
        {"asin(-0)", pm::asin(-0.0), -0.0},
        {"asin(1)", pm::asin(1.0), pio2},
        {"asin(-1)", pm::asin(-1.0), -pio2},
        {"asin(next above 1)", pm::asin(next(1, 1)), nan},
        {"asin(-inf)", pm::asin(-inf), nan},
        {"acos(1)", pm::acos(1.0), 0.0},
        {"acos(-1)", pm::acos(-1.0), pi},
        {"acos(-0)", pm::acos(-0.0), pio2},
        {"acos(2)", pm::acos(2.0), nan},
        {"acos(NaN)", pm::acos(payload), payload},
        {"atan2(+0, +0)", pm::atan2(0.0, 0.0), 0.0},
        {"atan2(-0, +0)", pm::atan2(-0.0, 0.0), -0.0},
        {"atan2(+0, -0)", pm::atan2(0.0, -0.0), pi},
        {"atan2(-0, -0)", pm::atan2(-0.0, -0.0), -pi},
        {"atan2(-0, -3)", pm::atan2(-0.0, -3.0), -pi},
        {"atan2(+0, 3)", pm::atan2(0.0, 3.0), 0.0},
        {"atan2(-3, +0)", pm::atan2(-3.0, 0.0), -pio2},
        {"atan2(3, -0)", pm::atan2(3.0, -0.0), pio2},
        {"atan2(3, inf)", pm::atan2(3.0, inf), 0.0},
        {"atan2(-3, inf)", pm::atan2(-3.0, inf), -0.0},
        {"atan2(3, -inf)", pm::atan2(3.0, -inf), pi},
        {"atan2(-3, -inf)", pm::atan2(-3.0, -inf), -pi},
        {"atan2(-inf, 3)", pm::atan2(-inf, 3.0), -pio2},
        {"atan2(inf, -3)", pm::atan2(inf, -3.0), pio2},
        {"atan2(inf, inf)", pm::atan2(inf, inf), pio4},
        {"atan2(-inf, -inf)", pm::atan2(-inf, -inf), -threePio4},
        {"atan2(-1, -1)", pm::atan2(-1.0, -1.0), -threePio4},
        {"atan2(NaN, 1)", pm::atan2(payload, 1.0), payload},
        {"atan2(1, NaN)", pm::atan2(1.0, payload), payload},
        {"atan2(NaN, inf)", pm::atan2(payload, inf), payload},
    });

    constexpr float inff = std::numeric_limits<float>::infinity();
    constexpr float nanf = std::numeric_limits<float>::quiet_NaN();
    const float payloadf = -std::nanf("0x123");
    constexpr float pif = 0x1.921fb6p+1f, pio2f = 0x1.921fb6p+0f;
    constexpr float pio4f = 0x1.921fb6p-1f, threePio4f = 0x1.2d97c8p+1f;
    float sf = 1, cf = 1;
    pm::sincos(-0.0f, &sf, &cf);
    expectSameBits<float>({
        {"sinf(-0)", pm::sin(-0.0f), -0.0f},
        {"sinf(inf)", pm::sin(inff), nanf},
        {"sinf(NaN)", pm::sin(payloadf), payloadf},
        {"cosf(-0)", pm::cos(-0.0f), 1},
        {"cosf(-inf)", pm::cos(-inff), nanf},
        {"tanf(-0)", pm::tan(-0.0f), -0.0f},
        {"tanf(inf)", pm::tan(inff), nanf},
        {"sincosf(-0) sine", sf, -0.0f},
        {"sincosf(-0) cosine", cf, 1},
        {"atanf(-0)", pm::atan(-0.0f), -0.0f},
        {"atanf(-inf)", pm::atan(-inff), -pio2f},
        {"atanf(NaN)", pm::atan(payloadf), payloadf},
        {"asinf(-0)", pm::asin(-0.0f), -0.0f},
        {"asinf(-1)", pm::asin(-1.0f), -pio2f},
        {"asinf(next above 1)", pm::asin(std::nextafter(1.0f, 2.0f)), nanf},
        {"acosf(1)", pm::acos(1.0f), 0.0f},
        {"acosf(-1)", pm::acos(-1.0f), pif},
        {"acosf(-inf)", pm::acos(-inff), nanf},
        {"atan2f(-0, +0)", pm::atan2(-0.0f, 0.0f), -0.0f},
        {"atan2f(+0, -0)", pm::atan2(0.0f, -0.0f), pif},
        {"atan2f(-0, -1)", pm::atan2(-0.0f, -1.0f), -pif},
        {"atan2f(-1, -0)", pm::atan2(-1.0f, -0.0f), -pio2f},
        {"atan2f(-1, inf)", pm::atan2(-1.0f, inff), -0.0f},
        {"atan2f(1, -inf)", pm::atan2(1.0f, -inff), pif},
        {"atan2f(-inf, -inf)", pm::atan2(-inff, -inff), -threePio4f},
        {"atan2f(inf, inf)", pm::atan2(inff, inff), pio4f},
        {"atan2f(1, NaN)", pm::atan2(1.0f, payloadf), payloadf},
    });
}

// Where the routines switch method, where arguments come near a multiple of π/2, and where the
// arc functions meet ±1.
TEST(PortableMath, HardCasesAreWithinBounds) {
    constexpr double pio4 = 0x1.921fb54442d18p-1;
    constexpr double denormMin = std::numeric_limits<double>::denorm_min();
    std::vector<double> trig = {
        denormMin, 1e-300, 0x1p-1022, 0x1p-27, 0x1p-26, 0x1p-12, 1e-8, 0.5,
        // the doubles nearest n π/2 of n < 2^21 and of the 2^20 n below 2^30 / (π/2)
        0x1.6c6cbc45dc8dep+5, 0x1.6c6cbc45dc8dep+6, 0x1.ff5118079b14fp+29, 0x1.ffd7e06323906p+29,
        // the float reduction's and the double reduction's limits, and π/2 and π as floats
        0x1p28, 0x1p30, 1e9, 4e9, 0x1.921fb6p+0, 0x1.921fb6p+1};
    for (int k = 1; k <= 8; ++k) {
        trig.push_back(k * pio4);  // quadrant edges and the multiples of π/2 themselves
    }
    for (double x : std::vector<double>(trig)) {
        for (int step : {-1, 1}) {
            trig.push_back(next(x, step));
        }
    }
    for (double x : trig) {
        expectAccurate(kSin, x);
        expectAccurate(kCos, x);
        expectAccurate(kTan, x);
    }

    std::vector<double> atanArgs = {denormMin, 0x1p-27, 1e-10, 0.0625, 0.1875, 0.3125, 0.9375,
                                    1,         1.0625,  1.5,   10,     0x1p60, 1e300};
    for (double x : std::vector<double>(atanArgs)) {
        atanArgs.push_back(next(x, -1));
        atanArgs.push_back(next(x, 1));
    }
    for (double x : atanArgs) {
        expectAccurate(kAtan, x);
    }

    // 0x1.6a09e667f3bcdp-1 is about sqrt(1/2), where the arc functions change their ratio.
    std::vector<double> arcArgs = {
        denormMin, 0x1p-26,     1e-10,       0.25,       0.5, 0x1.6a09e667f3bcdp-1,
        0.9,       1 - 0x1p-30, next(1, -1), next(1, -2)};
    for (double x : std::vector<double>(arcArgs)) {
        arcArgs.push_back(next(x, -1));
        arcArgs.push_back(next(x, 1));
    }
    for (double x : arcArgs) {
        if (x < 1) {
            expectAccurate(kAsin, x);
            expectAccurate(kAcos, x);
        }
    }

    // Each quadrant, ratios around the 2^60 shortcuts, and pairs scaled near both ends of range.
    struct Pair {
        double y, x;
    };
    std::vector<Pair> pairs = {{1, 3},
                               {3, 1},
                               {1, 1},
                               {0x1p60, 1},
                               {0x1p61, 1},
                               {1, 0x1p60},
                               {1, 0x1p61},
                               {0x1.fffffffffffffp+1023, 0x1.8p+1021},
                               {1e300, 1e-300},
                               {7 * denormMin, 5 * denormMin},
                               {3e-310, 0x1p-1000},
                               {0x1.0000000000001p0, 1}};
    for (Pair p : pairs) {
        for (double sy : {1.0, -1.0}) {
            for (double sx : {1.0, -1.0}) {
                double y = sy * p.y, x = sx * p.x;
                EXPECT_LE(ulpsOff(pm::atan2(y, x), atan2L(y, x)), kDoubleBound)
                    << "atan2(" << hex(y) << ", " << hex(x) << ")";
                if (double(float(y)) == y && double(float(x)) == x) {
                    EXPECT_LE(ulpsOff(pm::atan2(float(y), float(x)), atan2L(y, x)), kFloatBound)
                        << "atan2f(" << hex(y) << ", " << hex(x) << ")";
                }
            }
        }
    }
}

// Beyond the reference reduction's reach: sin and cos worked out once in exact rational
// arithmetic (π to 1500 bits, Taylor series), rounded to 64 bits. The fourth comes within 2^-61
// of a multiple of π/2, nearer than any other double.
TEST(PortableMath, LargeArgumentsAreReducedExactly) {
    struct Large {
        double x;
        Long sin, cos;
    };
    const Large cases[] = {
        {0x1.0f0cf064dd592p+73, -0xda29d5bb5f9cb87dp-64L, 0x85f167780e479c9ap-64L},
        {0x1.7e43c8800759cp+996, -0xd160b580871c2b72p-64L, -0x934c81156e260612p-64L},
        {0x1.fffffffffffffp+1023, 0xa297e4c59a74b5b1p-71L, -0xffff31767d5ba9e0p-64L},
        {0x1.6ac5b262ca1ffp+849, 0x8000000000000000p-63L, -0x8a5739735d1177a3p-124L},
        {0x1.0000000000000p+1023, 0x90292465edbaff2dp-64L, -0xd38cf9361195f50bp-64L},
        {0x1.0000000000000p+30, -0x9e091a9b94657acfp-64L, 0xc965a354900a1cd0p-64L},
        {0x1.954fc40000000p+30, 0xffcdecb3e20d86c2p-64L, -0xa017087e8b12d615p-68L},
        {0x1.cbe991a140000p+36, -0xa6f6291f94cc91f4p-67L, -0xff25daba2fcd8799p-64L},
        {0x1.4000000000000p+60, -0xe79f67cbc0e81a6ap-64L, 0xda0df01b4cc47c45p-65L},
        {0x1.4e718d7d7625ap+664, -0xa4db2249c6325fb3p-64L, 0xc3da6fa8fb3cec63p-64L},
        {0x1.fffffe0000000p+127, -0x8599b32844aba907p-64L, 0xda5f963cdefe6d53p-64L},
        {0x1.93e5940000000p+99, -0xca89afe63e29df78p-64L, -0x9c922197726c3619p-64L},
        {0x1.8000000000000p+100, -0xfff4920ccd535560p-64L, -0x98fd1ef826775dc4p-69L},
        {0x1.0000000000000p+64, 0xc151a988c3c9e92fp-69L, -0xffedbfd1ff1a6a7ap-64L},
    };
    for (const Large& c : cases) {
        for (double sign : {1.0, -1.0}) {
            double x = sign * c.x;
            Long s = sign * c.sin, t = sign * c.sin / c.cos;
            double sd = 0, cd = 0;
            pm::sincos(x, &sd, &cd);
            EXPECT_LE(ulpsOff(pm::sin(x), s), kDoubleBound) << "sin(" << hex(x) << ")";
            EXPECT_LE(ulpsOff(pm::cos(x), c.cos), kDoubleBound) << "cos(" << hex(x) << ")";
            EXPECT_LE(ulpsOff(pm::tan(x), t), kDoubleBound) << "tan(" << hex(x) << ")";
            EXPECT_EQ(bitsOf(sd), bitsOf(pm::sin(x)));
            EXPECT_EQ(bitsOf(cd), bitsOf(pm::cos(x)));
            float xf = float(x);
            if (double(xf) == x) {
                EXPECT_LE(ulpsOff(pm::sin(xf), s), kFloatBound) << "sinf(" << hex(x) << ")";
                EXPECT_LE(ulpsOff(pm::cos(xf), c.cos), kFloatBound) << "cosf(" << hex(x) << ")";
                EXPECT_LE(ulpsOff(pm::tan(xf), t), kFloatBound) << "tanf(" << hex(x) << ")";
            }
        }
    }
}

// Random arguments over the ranges that matter, against the references.
TEST(PortableMath, RandomArgumentsAreWithinBounds) {
    std::mt19937_64 random(20260104);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    // A random sign and significand at a power of two uniform in [lo, hi].
    auto spread = [&](int lo, int hi) {
        double v = std::ldexp(uniform(1, 2), std::uniform_int_distribution<int>(lo, hi)(random));
        return (random() & 1) != 0 ? -v : v;
    };
    struct Worst {
        Long ulps = 0;
        double at = 0;
        void note(Long e, double x) {
            if (!(e <= ulps)) {
                ulps = e;
                at = x;
            }
        }
    };
    auto sweep = [&](const Function& f, auto argument) {
        Worst d, fl;
        for (int i = 0; i < 40000; ++i) {
            double x = argument();
            d.note(ulpsOff(f.portable(x), f.reference(x)), x);
            float xf = float(x);
            fl.note(ulpsOff(f.portableF(xf), f.reference(xf)), xf);
        }
        EXPECT_LE(d.ulps, kDoubleBound) << f.name << "(" << hex(d.at) << ")";
        EXPECT_LE(fl.ulps, kFloatBound) << f.name << "f(" << hex(fl.at) << ")";
    };
    for (const Function* f : {&kSin, &kCos, &kTan}) {
        sweep(*f, [&] { return uniform(-4, 4); });
        sweep(*f, [&] { return spread(-30, 31); });
    }
    sweep(kAtan, [&] { return spread(-30, 70); });
    for (const Function* f : {&kAsin, &kAcos}) {
        sweep(*f, [&] { return uniform(-1, 1); });
        sweep(*f, [&] {
            return (random() & 1 ? 1 : -1) * (1 - std::ldexp(1.0, -int(uniform(1, 54))));
        });
    }

    Worst d, fl;
    for (int i = 0; i < 40000; ++i) {
        double scale = i % 3 == 0 ? 0x1p900 : (i % 3 == 1 ? 0x1p-960 : 1);
        double y = spread(-70, 70) * scale, x = spread(-70, 70) * scale;
        d.note(ulpsOff(pm::atan2(y, x), atan2L(y, x)), y);
        float yf = float(y / scale), xf = float(x / scale);
        fl.note(ulpsOff(pm::atan2(yf, xf), atan2L(yf, xf)), yf);
    }
    EXPECT_LE(d.ulps, kDoubleBound) << "atan2 at y = " << hex(d.at);
    EXPECT_LE(fl.ulps, kFloatBound) << "atan2f at y = " << hex(fl.at);
}

namespace {

// ---- A sweep whose outputs are hashed: inputs from integer arithmetic and exact conversions only,
// so the browser build feeds the routines the same arguments.

struct SplitMix {
    uint64_t state;
    uint64_t next() {
        uint64_t z = state += 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
};

// By turns: any bit pattern (NaNs, infinities, subnormals, huge values), [-10, 10), [-1, 1).
template <class T>
T sweepArgument(SplitMix& s, int i) {
    uint64_t bits = s.next();
    if (i % 3 == 0) {
        T v;
        if constexpr (sizeof(T) == 8) {
            std::memcpy(&v, &bits, 8);
        } else {
            uint32_t low = uint32_t(bits);
            std::memcpy(&v, &low, 4);
        }
        return v;
    }
    constexpr int digits = std::numeric_limits<T>::digits;
    T unit = T(bits >> (64 - digits)) * T(std::ldexp(1.0, -digits));  // [0, 1), exact
    return i % 3 == 1 ? unit * 20 - 10 : unit * 2 - 1;
}

uint64_t hashBits(uint64_t hash, uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) {  // FNV-1a
        hash ^= (bits >> (8 * i)) & 0xff;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

constexpr int kSweepCount = 60000;

template <class T>
uint64_t fingerprint(const char* name) {
    SplitMix s{0x5eed};
    uint64_t hash = 0xcbf29ce484222325ULL;
    std::string n = name;
    for (int i = 0; i < kSweepCount; ++i) {
        T x = sweepArgument<T>(s, i);
        T out[2] = {0, 0};
        if (n == "sin") {
            out[0] = pm::sin(x);
        } else if (n == "cos") {
            out[0] = pm::cos(x);
        } else if (n == "tan") {
            out[0] = pm::tan(x);
        } else if (n == "sincos") {
            pm::sincos(x, &out[0], &out[1]);
        } else if (n == "atan") {
            out[0] = pm::atan(x);
        } else if (n == "atan2") {
            out[0] = pm::atan2(x, sweepArgument<T>(s, i + 1));
        } else if (n == "asin") {
            out[0] = pm::asin(x);
        } else if (n == "acos") {
            out[0] = pm::acos(x);
        }
        hash = hashBits(hash, bitsOf(out[0]), sizeof(T));
        hash = hashBits(hash, bitsOf(out[1]), sizeof(T));
    }
    return hash;
}

}  // namespace

// The outputs of a fixed sweep, hashed. The browser build computes the same hashes; a change here
// means stored values and replays change, on every build.
TEST(PortableMath, FingerprintsMatchEveryBuild) {
    struct Expected {
        const char* name;
        uint64_t doubles, floats;
    };
    const Expected expected[] = {
        {"sin", 0x1cca9978892e2dfbULL, 0xf391c290474d5160ULL},
        {"cos", 0x1e340ff27143d898ULL, 0x7ffdb98a30e70cf8ULL},
        {"tan", 0xc25272dd1192139dULL, 0xf29ff14a53060debULL},
        {"sincos", 0x63734a2b3ceba23eULL, 0xa10e99d57283b181ULL},
        {"atan", 0x9ca93b6f3118f0ecULL, 0xf42e1d70b5820cecULL},
        {"atan2", 0x5e27353fdd1bfb30ULL, 0xb3b6357843d32fc2ULL},
        {"asin", 0x09982a3b19e6e24bULL, 0xb88263141f4b3e74ULL},
        {"acos", 0x6208019233aa1f87ULL, 0x31b55c4b1ecfbcecULL},
    };
    for (const Expected& e : expected) {
        uint64_t doubles = fingerprint<double>(e.name), floats = fingerprint<float>(e.name);
        char got[80];
        std::snprintf(got, sizeof got, "{\"%s\", 0x%016llxULL, 0x%016llxULL}", e.name,
                      static_cast<unsigned long long>(doubles),
                      static_cast<unsigned long long>(floats));
        EXPECT_EQ(doubles, e.doubles) << got;
        EXPECT_EQ(floats, e.floats) << got;
    }
}

// The C library's names reach these routines: the game's std::sin and friends compile to calls of
// sinf, sin, and the rest, and GCC turns a sine and a cosine of one argument into sincosf.
// The autoplayer's distances: within an ulp of the exact one, and C's special cases.
TEST(PortableMath, HypotIsTheDistance) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(pm::hypot(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(pm::hypot(-0.0f, 0.0f), 0.0f);
    EXPECT_EQ(pm::hypot(inf, nan), inf);
    EXPECT_EQ(pm::hypot(nan, -inf), inf);
    EXPECT_TRUE(std::isnan(pm::hypot(nan, 1.0f)));
    EXPECT_EQ(pm::hypot(3e38f, 3e38f), inf);
    SplitMix s{11};
    for (int i = 0; i < 20000; ++i) {
        float x = sweepArgument<float>(s, i), y = sweepArgument<float>(s, i + 1);
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        const long double exact =
            std::sqrt(static_cast<long double>(x) * x + static_cast<long double>(y) * y);
        if (exact > std::numeric_limits<float>::max())
            continue;
        const float got = pm::hypot(x, y);
        const long double ulp =
            std::nextafter(static_cast<float>(exact), inf) - static_cast<float>(exact);
        ASSERT_LE(std::fabs(static_cast<long double>(got) - exact), ulp) << x << ", " << y;
    }
}

TEST(PortableMath, TheCLibraryNamesAreOurs) {
    SplitMix s{7};
    for (int i = 0; i < 20000; ++i) {
        float f = sweepArgument<float>(s, i), g = sweepArgument<float>(s, i + 1);
        double d = sweepArgument<double>(s, i), e = sweepArgument<double>(s, i + 1);
        float sf = 0, cf = 0;
        double sd = 0, cd = 0;
        ::sincosf(f, &sf, &cf);
        ::sincos(d, &sd, &cd);
        ASSERT_EQ(bitsOf(::sinf(f)), bitsOf(pm::sin(f))) << "sinf(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(::cosf(f)), bitsOf(pm::cos(f))) << "cosf(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(::tanf(f)), bitsOf(pm::tan(f))) << "tanf(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(sf), bitsOf(pm::sin(f))) << "sincosf(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(cf), bitsOf(pm::cos(f))) << "sincosf(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(::atanf(f)), bitsOf(pm::atan(f))) << "atanf(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(::atan2f(f, g)), bitsOf(pm::atan2(f, g))) << "atan2f(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(::asinf(f)), bitsOf(pm::asin(f))) << "asinf(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(::acosf(f)), bitsOf(pm::acos(f))) << "acosf(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(::hypotf(f, g)), bitsOf(pm::hypot(f, g))) << "hypotf(" << hex(f) << ")";
        ASSERT_EQ(bitsOf(::sin(d)), bitsOf(pm::sin(d))) << "sin(" << hex(d) << ")";
        ASSERT_EQ(bitsOf(::cos(d)), bitsOf(pm::cos(d))) << "cos(" << hex(d) << ")";
        ASSERT_EQ(bitsOf(::tan(d)), bitsOf(pm::tan(d))) << "tan(" << hex(d) << ")";
        ASSERT_EQ(bitsOf(sd), bitsOf(pm::sin(d))) << "sincos(" << hex(d) << ")";
        ASSERT_EQ(bitsOf(cd), bitsOf(pm::cos(d))) << "sincos(" << hex(d) << ")";
        ASSERT_EQ(bitsOf(::atan(d)), bitsOf(pm::atan(d))) << "atan(" << hex(d) << ")";
        ASSERT_EQ(bitsOf(::atan2(d, e)), bitsOf(pm::atan2(d, e))) << "atan2(" << hex(d) << ")";
        ASSERT_EQ(bitsOf(::asin(d)), bitsOf(pm::asin(d))) << "asin(" << hex(d) << ")";
        ASSERT_EQ(bitsOf(::acos(d)), bitsOf(pm::acos(d))) << "acos(" << hex(d) << ")";
    }
}

#ifndef __EMSCRIPTEN__
// Bullet, Recast/Detour and SDL are shared libraries here: their calls go through the dynamic
// linker, which finds the executable's definitions before libm's.
TEST(PortableMath, SharedLibrariesAreBoundToOurs) {
    const std::pair<const char*, void*> names[] = {
        {"sinf", reinterpret_cast<void*>(&::sinf)},
        {"cosf", reinterpret_cast<void*>(&::cosf)},
        {"sincosf", reinterpret_cast<void*>(&::sincosf)},
        {"atan2f", reinterpret_cast<void*>(&::atan2f)},
        {"asinf", reinterpret_cast<void*>(&::asinf)},
        {"acosf", reinterpret_cast<void*>(&::acosf)},
    };
    for (const auto& [name, ours] : names) {
        EXPECT_EQ(dlsym(RTLD_DEFAULT, name), ours) << name;
    }
    auto boundSinf = reinterpret_cast<float (*)(float)>(dlsym(RTLD_DEFAULT, "sinf"));
    ASSERT_NE(boundSinf, nullptr);
    SplitMix s{11};
    for (int i = 0; i < 20000; ++i) {
        float x = sweepArgument<float>(s, i);
        ASSERT_EQ(bitsOf(boundSinf(x)), bitsOf(pm::sin(x))) << hex(x);
    }
}
#endif
