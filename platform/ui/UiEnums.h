#pragma once
// The named choices of the UI widgets, read from scene files by name; a misspelt name refuses
// the scene rather than drawing the widget some other way.
#include <array>
#include <string>

#include "platform/assets/FieldCodecs.h"

namespace rt {

// How an image shows a fill amount below 1: cut from the right, cut from the top, or a sector
// that grows clockwise from twelve o'clock (a countdown ring).
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a label's lines sit in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr std::array<const char*, 3> kFillMethodNames{"Horizontal", "Vertical", "Radial360"};
inline constexpr std::array<const char*, 9> kTextAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};

namespace detail {
// The enum value whose name (in declaration order) the JSON string holds.
template <class E, size_t N>
E readNamed(const Json& j, const std::array<const char*, N>& names) {
    for (size_t i = 0; i < N && j.is_string(); ++i) {
        if (j.get<std::string>() == names[i]) return static_cast<E>(i);
    }
    std::string expected;
    for (size_t i = 0; i < N; ++i) expected += (i ? ", " : "") + std::string(names[i]);
    throw FieldError("expected one of " + expected + ", got " + j.dump());
}
}  // namespace detail

template <>
struct FieldCodec<FillMethod> {
    static const char* typeName() { return "fill method"; }
    static void read(const Json& j, FillMethod& v, LoadContext&) {
        v = detail::readNamed<FillMethod>(j, kFillMethodNames);
    }
    static Json write(FillMethod v) { return kFillMethodNames.at(static_cast<size_t>(v)); }
};

template <>
struct FieldCodec<TextAnchor> {
    static const char* typeName() { return "text anchor"; }
    static void read(const Json& j, TextAnchor& v, LoadContext&) {
        v = detail::readNamed<TextAnchor>(j, kTextAnchorNames);
    }
    static Json write(TextAnchor v) { return kTextAnchorNames.at(static_cast<size_t>(v)); }
};

}  // namespace rt
