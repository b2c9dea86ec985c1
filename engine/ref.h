// Intrusive reference counting and the autorelease pool drained at the end of every frame.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    // Deletes the object when the count reaches zero. Inline: the frame loop holds and lets go
    // of nodes and actions thousands of times a frame.
    void release() {
        if (--refCount_ == 0) delete this;
    }
    Ref* autorelease();      // one release at the next drain of the pool
    unsigned getReferenceCount() const { return refCount_; }

    // Objects alive right now; tests use it to show that a replaced scene is gone.
    static std::size_t liveCount();

private:
    unsigned refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { pending_.push_back(r); }
    void drain();
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
};

// Owning smart pointer over a Ref: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// The create() idiom: construct without throwing, init, autorelease; a failed init yields null.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new (std::nothrow) T();
    if (obj && obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine
