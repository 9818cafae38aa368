#pragma once
// What the values of one script hold. A script comes from a server, and the step limit
// alone does not bound memory: one step may copy a whole array. Every string and array
// block a value makes while a run is under way is counted against the meter of that
// run's interpreter until it is freed, and the interpreter stops the script once the
// count passes its bound.
//
// The interpreter runs on one thread, and so do the values it makes; the count is not
// shared between threads.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace script {

class MemoryMeter {
public:
    explicit MemoryMeter(std::size_t limit) : limit_(limit) {}

    void add(std::size_t bytes) noexcept { held_ += bytes; }
    void remove(std::size_t bytes) noexcept { held_ -= bytes; }
    [[nodiscard]] std::size_t held() const noexcept { return held_; }
    [[nodiscard]] bool exceeded() const noexcept { return held_ > limit_; }

    // The meter of the run under way on this thread; null outside every run, where
    // nothing is counted (the host's own values).
    [[nodiscard]] static const std::shared_ptr<MemoryMeter>& current() noexcept;

    // Makes `meter` the current one for its lifetime.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<MemoryMeter> meter);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<MemoryMeter> saved_;
    };

private:
    std::size_t limit_;
    std::size_t held_ = 0;
};

// Bytes counted against the current meter until this owner goes.
class MeterCharge {
public:
    MeterCharge() = default;
    explicit MeterCharge(std::size_t bytes) : meter_(MemoryMeter::current()), bytes_(bytes)
    {
        if (meter_) meter_->add(bytes_);
    }
    ~MeterCharge()
    {
        if (meter_) meter_->remove(bytes_);
    }
    MeterCharge(MeterCharge&& other) noexcept
        : meter_(std::move(other.meter_)), bytes_(std::exchange(other.bytes_, 0))
    {
    }
    MeterCharge& operator=(MeterCharge&& other) noexcept
    {
        if (this != &other) {
            if (meter_) meter_->remove(bytes_);
            meter_ = std::move(other.meter_);
            bytes_ = std::exchange(other.bytes_, 0);
        }
        return *this;
    }
    MeterCharge(const MeterCharge&) = delete;
    MeterCharge& operator=(const MeterCharge&) = delete;

    // Counts `bytes` more against the same meter, for something that grows as it is built.
    void grow(std::size_t bytes) noexcept
    {
        if (!meter_) return;
        meter_->add(bytes);
        bytes_ += bytes;
    }
    // Whether the meter counted against has passed its bound.
    [[nodiscard]] bool overBound() const noexcept { return meter_ && meter_->exceeded(); }

private:
    std::shared_ptr<MemoryMeter> meter_;
    std::size_t bytes_ = 0;
};

// An allocator that counts its blocks against the meter current when the container was
// made (a copy counts against the meter current when it is made).
template <class T> class MeteredAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    MeteredAllocator() noexcept : meter_(MemoryMeter::current()) {}
    template <class U>
    MeteredAllocator(const MeteredAllocator<U>& other) noexcept : meter_(other.meter())
    {
    }

    T* allocate(std::size_t n)
    {
        T* block = std::allocator<T>().allocate(n);
        if (meter_) meter_->add(n * sizeof(T));
        return block;
    }
    void deallocate(T* block, std::size_t n) noexcept
    {
        if (meter_) meter_->remove(n * sizeof(T));
        std::allocator<T>().deallocate(block, n);
    }
    MeteredAllocator select_on_container_copy_construction() const { return MeteredAllocator(); }

    const std::shared_ptr<MemoryMeter>& meter() const noexcept { return meter_; }
    template <class U> bool operator==(const MeteredAllocator<U>& other) const noexcept
    {
        return meter_ == other.meter();
    }

private:
    std::shared_ptr<MemoryMeter> meter_;
};

} // namespace script
