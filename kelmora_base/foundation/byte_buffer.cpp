/*
 * Keeps a heap array with a valid length and one position shared by reading and writing, so bytes
 * can be written, sought back over and read again. Writing and resizing both get storage through
 * capacity_for, which picks the capacity, and reallocate, which moves the valid bytes and hands
 * back the old array. Reads stop at the valid length, while writes can extend it.
 */
#include "kelmora_base/foundation/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kelmora {

namespace {

constexpr unsigned long kLeastStep = 1024;
// Sizes stay representable as positions.
constexpr unsigned long kLargestSize = static_cast<unsigned long>(std::numeric_limits<std::int64_t>::max());

[[noreturn]] void throw_too_large()
{
    throw std::length_error("byte_buffer too large");
}

unsigned long checked(unsigned long capacity)
{
    if (capacity > kLargestSize)
        throw_too_large();
    return capacity;
}

} // namespace

byte_buffer::byte_buffer(unsigned long capacity, unsigned long size)
    : data_(new unsigned char[checked(capacity)]), size_(std::min(size, capacity)), capacity_(capacity)
{
    // Only the first size_ bytes are cleared; the rest of the array stays uninitialised until a
    // write or set_size makes it valid.
    std::fill_n(data_.get(), size_, 0);
}

byte_buffer::byte_buffer(byte_buffer&& other) noexcept
    : data_(std::move(other.data_))
    , size_(std::exchange(other.size_, 0))
    , capacity_(std::exchange(other.capacity_, 0))
    , position_(std::exchange(other.position_, 0))
{
}

byte_buffer& byte_buffer::operator=(byte_buffer&& other) noexcept
{
    if (this != &other) {
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        position_ = std::exchange(other.position_, 0);
    }
    return *this;
}

byte_buffer::~byte_buffer() = default;

unsigned long byte_buffer::read(void* dst, unsigned long n)
{
    // The subtraction cannot wrap because the position never exceeds size_.
    const unsigned long count = std::min(n, size_ - static_cast<unsigned long>(position_));
    if (count == 0)
        return 0;
    std::memmove(dst, data_.get() + position_, count);
    position_ += static_cast<std::int64_t>(count);
    return count;
}

void byte_buffer::write(const void* src, unsigned long n)
{
    if (n == 0)
        return;
    const auto start = static_cast<unsigned long>(position_);
    // Bounding the end by half the limit also keeps 2 * end below from overflowing.
    if (start > kLargestSize / 2 || n > kLargestSize / 2 - start)
        throw_too_large();
    const unsigned long end = start + n;
    // The old array lives until the copy is done: the source may lie in it.
    std::unique_ptr<unsigned char[]> old;
    // With capacity 1024, position 1000 and n 100, end is 1100 and the new capacity is 2200.
    if (end > capacity_) {
        old = reallocate(capacity_for(2 * end));
    }
    std::memmove(data_.get() + start, src, n);
    position_ = static_cast<std::int64_t>(end);
    size_ = std::max(size_, end);
}

void byte_buffer::write(const byte_buffer& other)
{
    // Both arguments are read before the write changes size_, so writing a buffer to itself copies
    // its original length.
    write(other.data_.get(), other.size_);
}

int byte_buffer::seek(std::int64_t offset, int origin)
{
    const auto size = static_cast<std::int64_t>(size_);
    switch (origin) {
    case from_start:
        position_ = std::clamp<std::int64_t>(offset, 0, size);
        break;
    case from_current:
        // Comparing against the remaining distance first avoids a signed overflow in position_ +
        // offset.
        if (offset > size - position_)
            position_ = size;
        else if (offset < -position_)
            position_ = 0;
        else
            position_ += offset;
        break;
    case from_end:
        // A positive offset counts backwards: size 10 and offset 3 give position 7, while a
        // negative one stays at the end.
        if (offset <= 0)
            position_ = size;
        else if (offset >= size)
            position_ = 0;
        else
            position_ = size - offset;
        break;
    default:
        throw std::runtime_error("Unknown seek command in byte_buffer.");
    }
    return 0;
}

void byte_buffer::set_size(unsigned long n)
{
    if (n > capacity_)
        set_capacity(n);
    else if (position_ > static_cast<std::int64_t>(n))
        position_ = static_cast<std::int64_t>(n);
    // Bytes past size_ may hold old contents after an earlier cut, so they are cleared even when
    // the capacity was sufficient.
    if (n > size_)
        std::fill(data_.get() + size_, data_.get() + n, 0);
    size_ = n;
}

void byte_buffer::set_capacity(unsigned long n)
{
    const unsigned long capacity = capacity_for(n);
    if (capacity != capacity_)
        reallocate(capacity);
}

void byte_buffer::shrink()
{
    set_capacity(size_);
}

unsigned long byte_buffer::capacity_for(unsigned long n) const
{
    // From capacity 4096, a request for 3500 keeps 4096, but 3072 is granted because it frees 1024
    // bytes.
    if (n < capacity_)
        return capacity_ - n >= kLeastStep ? n : capacity_;
    if (n == capacity_)
        return capacity_;
    // From capacity 1000, a request for 1001 gives 2024.
    const unsigned long step = std::max(n - capacity_, kLeastStep);
    if (step > kLargestSize - capacity_)
        throw_too_large();
    return capacity_ + step;
}

std::unique_ptr<unsigned char[]> byte_buffer::reallocate(unsigned long capacity)
{
    std::unique_ptr<unsigned char[]> fresh(new unsigned char[capacity]);
    if (capacity < size_) {
        size_ = capacity;
        position_ = std::min(position_, static_cast<std::int64_t>(capacity));
    }
    std::copy_n(data_.get(), size_, fresh.get());
    capacity_ = capacity;
    return std::exchange(data_, std::move(fresh));
}

} // namespace kelmora
