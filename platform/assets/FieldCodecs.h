/*
 * Converts between JSON values and typed fields, with the codec picked at compile time from the
 * field's type. Each read checks the JSON type before converting and throws FieldError on a
 * mismatch, so the loader can add where the value stood; write turns a field back into JSON.
 * Reference and asset codecs go through the LoadContext, which looks up ids and loads assets, and
 * the array codec hands each item to the codec of its item type. Reading references needs the
 * target objects, and for component references their components, to exist already.
 */
#pragma once
// How editor values are read from scene files, one codec per field type. Reference fields take
// the id of an object of the same file; asset fields take an asset path.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/LoadContext.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace rt {

using Json = nlohmann::json;

// Left without a body, so a field whose type has no codec fails to compile. The second parameter
// lets a specialisation apply to a whole family of types through enable_if, as the one for
// component references does.
template <class V, class>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static const char* typeName() { return "int"; }
    static void read(const Json& j, int& v, LoadContext&) {
        // A number written with a fraction part is refused even when it is whole: 2.0 is not an
        // integer to the JSON library.
        if (!j.is_number_integer() || !fits(j)) throw FieldError("expected an int, got " + j.dump());
        v = j.get<int>();
    }
    // get<int>() would wrap a bigger number silently.
    static bool fits(const Json& j) {
        // Unsigned values are compared as uint64_t, since reading them as int64_t could wrap:
        // 18446744073709551615 would become -1 and pass the range test below. Here 2147483647
        // passes and 2147483648 is refused.
        if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        const int64_t n = j.get<int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    static Json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static const char* typeName() { return "float"; }
    static void read(const Json& j, float& v, LoadContext&) {
        // Whole numbers are accepted too, so 3 reads as 3.0.
        if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
        v = j.get<float>();
    }
    static Json write(float v) { return v; }
};

template <>
struct FieldCodec<bool> {
    static const char* typeName() { return "bool"; }
    static void read(const Json& j, bool& v, LoadContext&) {
        // 0, 1 and "true" are refused; nothing is converted to a bool.
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
        v = j.get<bool>();
    }
    static Json write(bool v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static const char* typeName() { return "string"; }
    static void read(const Json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) throw FieldError("expected a string, got " + j.dump());
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

namespace detail {
// Writes the numbers to consecutive floats starting at `out`, so callers pass the first member of
// a type whose float members follow one another in the order of the array. Slots beyond the
// array's length keep their value. The length is checked before anything is written, but a bad
// item further on leaves the earlier ones already stored.
inline void readNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        throw FieldError(std::string("expected ") + what + ", got " + j.dump());
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError(std::string("expected ") + what + ", got " + j.dump());
        out[i] = j[i].get<float>();
    }
}
}  // namespace detail

template <>
struct FieldCodec<Vec3> {
    static const char* typeName() { return "vector3"; }
    static void read(const Json& j, Vec3& v, LoadContext&) { detail::readNumbers(j, &v.x, 3, 3, "[x, y, z]"); }
    static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vec2> {
    static const char* typeName() { return "vector2"; }
    static void read(const Json& j, Vec2& v, LoadContext&) { detail::readNumbers(j, &v.x, 2, 2, "[x, y]"); }
    static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Color> {
    static const char* typeName() { return "colour"; }
    static void read(const Json& j, Color& v, LoadContext&) {
        // Set before reading, because an array of three leaves the fourth float alone: [0.2, 0.4,
        // 0.6] ends up with alpha 1 whatever the field held before.
        v.a = 1.0f;
        detail::readNumbers(j, &v.r, 3, 4, "[r, g, b] or [r, g, b, a]");
    }
    static Json write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static const char* typeName() { return "object reference"; }
    static void read(const Json& j, Ref<SceneObject>& v, LoadContext& ctx) {
        // null is a valid value meaning no object, and it also clears a default set by the class.
        // An unknown id is an error instead, thrown by ctx.object.
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object id, got " + j.dump());
        v = &ctx.object(j.get<std::string>());
    }
    static Json write(const Ref<SceneObject>& v) { return v ? Json(v->name()) : Json(); }
};

// A reference to a component: the id of the object that carries it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* typeName() { return "component reference"; }
    static void read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object id, got " + j.dump());
        SceneObject& target = ctx.object(j.get<std::string>());
        // Finding the object is not enough: without a component of type T the reference is refused
        // here, not left empty to surface later in play.
        T* component = target.getComponent<T>();
        if (!component)
            throw FieldError("object \"" + j.get<std::string>() + "\" has no component of the field's type");
        v = component;
    }
    static Json write(const Ref<T>& v) { return v ? Json(v->object().name()) : Json(); }
};

// An asset by path ("materials/Sky1"); the asset type has `path()`.
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
    static const char* typeName() { return "asset path"; }
    static void read(const Json& j, std::shared_ptr<A>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) throw FieldError("expected an asset path, got " + j.dump());
        std::string error;
        // Goes through the shared cache, so two fields naming the same path and type hold the same
        // object. The asset's own message becomes the field's error.
        v = ctx.assets().template get<A>(j.get<std::string>(), &error);
        if (!v) throw FieldError(error);
    }
    // An unset pointer is written as null, which read turns back into an unset pointer.
    static Json write(const std::shared_ptr<A>& v) { return v ? Json(v->path()) : Json(); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    // Returns a std::string, unlike the plain codecs, because the name is put together from the
    // item's: "array of int", or "array of array of int" when nested.
    static std::string typeName() { return std::string("array of ") + FieldCodec<V>::typeName(); }
    static void read(const Json& j, std::vector<V>& v, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array, got " + j.dump());
        // Items are read into a separate vector and moved over at the end, so a bad item leaves
        // the field as it was.
        std::vector<V> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<V>::read(j[i], values[i], ctx);
            } catch (const FieldError& e) {
                // Puts the position in front of the item's message, and nested arrays stack them:
                // "[1]: [0]: expected an int, got true".
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(values);
    }
    static Json write(const std::vector<V>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<V>::write(item));
        return out;
    }
};

}  // namespace rt
