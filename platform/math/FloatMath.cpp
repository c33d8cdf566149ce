// The float trigonometry of every build, desktop and browser alike. The C libraries' own float
// functions differ in the last bit for up to one input in seven (glibc's on the desktop, which
// even picks other code by the processor at run time, and the browser's), and the physics
// grows such a bit until a ride ends otherwise. These definitions take the place of the C
// library's in every executable: the game's calls, Bullet's static libraries in the browser and
// the desktop's shared Bullet libraries (the executable's definition interposes theirs) all come
// here. Each rounds the double function, whose results the two libraries agree on far more
// closely, so the two builds play the same replay to the same pose.
//
// No header is included: the C libraries declare these names with different exception
// specifications, and a definition must match the declaration it sees.

extern "C" {
double sin(double);
double cos(double);
double tan(double);
double asin(double);
double acos(double);
double atan(double);
double atan2(double, double);
double sqrt(double);

float sinf(float x) { return static_cast<float>(sin(x)); }
float cosf(float x) { return static_cast<float>(cos(x)); }
float tanf(float x) { return static_cast<float>(tan(x)); }
float asinf(float x) { return static_cast<float>(asin(x)); }
float acosf(float x) { return static_cast<float>(acos(x)); }
float atanf(float x) { return static_cast<float>(atan(x)); }
float atan2f(float y, float x) { return static_cast<float>(atan2(y, x)); }

// Compilers turn a sinf and a cosf of one angle into this call (GCC does, in Bullet too).
void sincosf(float x, float* s, float* c) {
    *s = sinf(x);
    *c = cosf(x);
}

// The squares of floats are exact in double and their sum rounds once, so this is the same
// everywhere; the browser's C library rounds the sum to float before its square root.
float hypotf(float x, float y) {
    const float huge = __builtin_inff();
    if (x == huge || x == -huge || y == huge || y == -huge) return huge;  // even against a NaN
    const double xd = x, yd = y;
    return static_cast<float>(sqrt(xd * xd + yd * yd));
}
}
