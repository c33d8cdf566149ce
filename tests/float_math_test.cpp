// The float trigonometry is the game's own (platform/math/FloatMath.cpp), in this executable and
// in the shared Bullet libraries it loads: the browser build computes it the same way, so a
// replay ends the same on both. glibc's own float functions give other last bits at the inputs
// below, which tells the two apart.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct FloatFunction {
    const char* name;
    float (*ours)(float);     // as the game's code binds it
    double (*exact)(double);  // the double function ours rounds
    float differing;          // an input where glibc's float function gives other bits
    bool calledByBullet;      // the shared Bullet libraries import it
};

const FloatFunction kFunctions[] = {
    {"sinf", sinf, sin, -0x1.f536c2p+1f, true},    {"cosf", cosf, cos, -0x1.ff7216p+1f, true},
    {"tanf", tanf, tan, -0x1.ffe39ep+1f, false},   {"asinf", asinf, asin, -0x1.fba172p-1f, true},
    {"acosf", acosf, acos, -0x1.f7d4cap-1f, true}, {"atanf", atanf, atan, -0x1.fff7e4p+1f, false},
};

void* libm() { return dlopen("libm.so.6", RTLD_LAZY | RTLD_NOLOAD); }

template <typename F>
F libmFunction(const char* name) {
    return reinterpret_cast<F>(dlsym(libm(), name));
}

std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(FloatMath, TheGameAndTheSharedLibrariesCallOursNotGlibcs) {
    ASSERT_NE(libm(), nullptr);
    for (const FloatFunction& f : kFunctions) {
        SCOPED_TRACE(f.name);
        volatile float x = f.differing;  // no folding at compile time
        const auto glibc = libmFunction<float (*)(float)>(f.name);
        ASSERT_NE(glibc, nullptr);
        const float ours = f.ours(x);
        EXPECT_EQ(bits(ours), bits(static_cast<float>(f.exact(x))));
        EXPECT_NE(bits(ours), bits(glibc(x)));
        // The dynamic linker binds a shared library's reference to the first definition in the
        // global scope: the executable's, when it exports the name.
        if (f.calledByBullet) {
            EXPECT_EQ(dlsym(RTLD_DEFAULT, f.name), reinterpret_cast<void*>(f.ours));
        }
    }
    volatile float y = -0x1.8p+1f, x = -0x1.72b6b4p+1f;
    const auto glibcAtan2 = libmFunction<float (*)(float, float)>("atan2f");
    EXPECT_EQ(bits(atan2f(y, x)), bits(static_cast<float>(atan2(y, x))));
    EXPECT_NE(bits(atan2f(y, x)), bits(glibcAtan2(y, x)));
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "atan2f"), reinterpret_cast<void*>(atan2f));
}

TEST(FloatMath, SinCosIsSinAndCos) {
    // GCC merges a sinf and a cosf of one angle into sincosf, so it must give the same bits.
    ASSERT_EQ(dlsym(RTLD_DEFAULT, "sincosf"), reinterpret_cast<void*>(sincosf));
    for (float x = -40.0f; x < 40.0f; x += 0.0137f) {
        volatile float angle = x;
        float s = 0, c = 0;
        sincosf(angle, &s, &c);
        ASSERT_EQ(bits(s), bits(sinf(angle))) << x;
        ASSERT_EQ(bits(c), bits(cosf(angle))) << x;
    }
}

TEST(FloatMath, SpecialValues) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    volatile float zero = 0.0f, minusZero = -0.0f, one = 1.0f, two = 2.0f;
    EXPECT_EQ(bits(sinf(minusZero)), bits(-0.0f));
    EXPECT_EQ(cosf(zero), 1.0f);
    EXPECT_TRUE(std::isnan(sinf(inf)));
    EXPECT_TRUE(std::isnan(asinf(two)));
    EXPECT_EQ(acosf(one), 0.0f);
    EXPECT_EQ(atan2f(zero, -one), static_cast<float>(M_PI));
    EXPECT_EQ(atanf(inf), static_cast<float>(M_PI_2));

    volatile float three = 3.0f, four = 4.0f, big = 3e38f, tiny = 1e-30f;
    EXPECT_EQ(hypotf(three, four), 5.0f);
    EXPECT_EQ(hypotf(-three, -four), 5.0f);
    EXPECT_EQ(hypotf(big, big), inf);                      // past float's range
    EXPECT_FLOAT_EQ(hypotf(tiny, tiny), 1.41421356e-30f);  // squares below float's range still count
    EXPECT_EQ(hypotf(nan, -inf), inf);
    EXPECT_TRUE(std::isnan(hypotf(nan, one)));
}

}  // namespace
