#pragma once
// Weak references to scene objects and components. A reference reads as absent once its target
// has been destroyed (destruction takes effect at the end of the frame that asked for it), so a
// field, a cross-scene static or a delayed call can hold one across frames and scene loads.
#include <memory>
#include <type_traits>

namespace rt {

struct Lifetime {
    bool alive = true;
};
using LifeToken = std::shared_ptr<Lifetime>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->lifetime() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    LifeToken life_;
};

}  // namespace rt
