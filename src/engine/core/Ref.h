// Intrusive reference counting: every engine object that is shared (nodes, actions, textures,
// frames) derives from RefCounted and is held through Ref<T>. Nothing is deleted by hand.
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace engine {

class RefCounted {
  public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain() { ++count_; }
    void release() {
        assert(count_ > 0 && "release of an object nobody holds");
        if (--count_ == 0) delete this;
    }
    int32_t referenceCount() const { return count_; }

  protected:
    virtual ~RefCounted() = default;

  private:
    int32_t count_ = 0;
};

// A strong reference. Copying retains, destruction releases; a raw pointer adopts with +1.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    template <class U>
    Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
    ~Ref() {
        if (p_) p_->release();
    }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const {
        assert(p_);
        return p_;
    }
    T& operator*() const {
        assert(p_);
        return *p_;
    }
    explicit operator bool() const { return p_ != nullptr; }

    // Gives up ownership without releasing; used only for converting moves.
    T* detach() { return std::exchange(p_, nullptr); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, const T* b) { return a.p_ == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

  private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Downcast helper for nodes found by tag or handed to callbacks.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
