#pragma once

// The game's own trigonometry. The C libraries round sinf, atan2f and the rest differently on the
// desktop (glibc) and in the browser (musl), so a replay would end differently; these routines
// use IEEE basic operations only, which every build rounds alike, and so give identical bits.
//
// portable_math.cpp also defines them under the C library's names (sinf, cosf, tanf, sincosf,
// atanf, atan2f, asinf, acosf, hypotf and the double sin, cos, tan, sincos, atan, atan2, asin,
// acos). Those definitions take the C library's place in the whole program, Bullet, Recast/Detour
// and the game's own std::sin calls included, so nobody needs to call the functions below by name.
//
// Floats are computed in double and rounded once (at most 1 ulp off, nearly always correctly
// rounded); doubles are within about 1 ulp. Arguments of any size are reduced exactly. A NaN
// argument is returned as it is and a domain error (sin of infinity, asin(2)) gives the default
// quiet NaN, so even NaN bits match; errno is never set.
namespace platform::portable {

float sin(float x);
float cos(float x);
float tan(float x);
void sincos(float x, float* sine, float* cosine);
float atan(float x);
float atan2(float y, float x);
float asin(float x);
float acos(float x);
// The distance sqrt(x² + y²) (hypotf differs between the C libraries too).
float hypot(float x, float y);

double sin(double x);
double cos(double x);
double tan(double x);
void sincos(double x, double* sine, double* cosine);
double atan(double x);
double atan2(double y, double x);
double asin(double x);
double acos(double x);

}  // namespace platform::portable
