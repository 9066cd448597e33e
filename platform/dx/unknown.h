#pragma once
// The reference counting of every DirectDraw and Direct3D object: AddRef / Release as the
// programs call them, the object deleted when the last reference goes. Ptr<T> is the
// owning pointer the platform code itself uses.
#include <utility>

#include "platform/sys/types.h"

namespace dx {

class Unknown {
  public:
    Unknown() = default;
    Unknown(const Unknown&) = delete;
    Unknown& operator=(const Unknown&) = delete;

    DWORD AddRef() { return ++refs_; }
    DWORD Release() {
        const DWORD left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

  protected:
    virtual ~Unknown() = default;

  private:
    DWORD refs_ = 1;
};

// Owns one reference. Adopt() takes a reference the caller already has; Share() adds one.
template <typename T>
class Ptr {
  public:
    Ptr() = default;
    ~Ptr() { reset(); }
    Ptr(const Ptr& other) : p_(other.p_) {
        if (p_)
            p_->AddRef();
    }
    Ptr(Ptr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Ptr& operator=(Ptr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }

    static Ptr Adopt(T* p) {
        Ptr r;
        r.p_ = p;
        return r;
    }
    static Ptr Share(T* p) {
        if (p)
            p->AddRef();
        return Adopt(p);
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        if (p_)
            std::exchange(p_, nullptr)->Release();
    }
    // Hands out a new reference through an out-parameter, as the calls do.
    T* AddRefOut() const {
        if (p_)
            p_->AddRef();
        return p_;
    }

  private:
    T* p_ = nullptr;
};

}  // namespace dx
