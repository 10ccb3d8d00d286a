// Generational handles: `Ref<T>` observes an object or component and reads empty once the
// target has been destroyed. Testing a Ref is one table lookup and one compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/SlotTable.h"

namespace engine {

namespace detail {

// The slot table shared by every handled thing of the process. Generation 0 is never issued,
// so a default Ref (generation 0) is empty. Everything runs on the main thread.
class HandleTable {
public:
    static HandleTable& instance() {
        static HandleTable table;
        return table;
    }
    std::uint32_t acquire(void* target, std::uint32_t& generationOut) {
        const auto key = slots_.acquire(target);
        generationOut = key.generation;
        return key.index;
    }
    void release(std::uint32_t index) { slots_.release(index); }
    bool alive(std::uint32_t index, std::uint32_t generation) const { return slots_.alive(index, generation); }

private:
    SlotTable<void> slots_;
};

} // namespace detail

// Base of everything a Ref can point at (objects and components).
class Handled {
public:
    Handled();
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled();

    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }
    // Ends every Ref to this target now; the host calls it when destruction takes effect.
    void releaseHandle();

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            index_ = static_cast<const Handled*>(target)->handleIndex();
            generation_ = static_cast<const Handled*>(target)->handleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        return detail::HandleTable::instance().alive(index_, generation_) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
