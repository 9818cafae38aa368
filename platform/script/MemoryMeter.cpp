/*
 * Holds one current meter per thread; a Scope swaps its own in and puts the previous one back, so
 * nested scopes unwind.
 */
#include "platform/script/MemoryMeter.h"

namespace script {

namespace {

thread_local std::shared_ptr<MemoryMeter> currentMeter;

} // namespace

const std::shared_ptr<MemoryMeter>& MemoryMeter::current() noexcept
{
    return currentMeter;
}

MemoryMeter::Scope::Scope(std::shared_ptr<MemoryMeter> meter)
    : saved_(std::exchange(currentMeter, std::move(meter)))
{
}

MemoryMeter::Scope::~Scope()
{
    currentMeter = std::move(saved_);
}

} // namespace script
