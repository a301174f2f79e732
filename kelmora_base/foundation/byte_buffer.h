#pragma once

#include <cstdint>
#include <memory>

namespace kelmora {

// A growable in-memory byte buffer with a read/write position. Always
// 0 <= position <= size <= capacity; the valid bytes are the first size ones, and bytes that
// become valid without being written are zero.
class byte_buffer {
public:
    // The origins of seek().
    enum whence : int { from_start = 0, from_current = 1, from_end = 2 };

    // Allocates capacity bytes with the first size of them valid (zero); a size above the
    // capacity is taken as the capacity.
    explicit byte_buffer(unsigned long capacity = 0, unsigned long size = 0);
    byte_buffer(byte_buffer&& other) noexcept;
    byte_buffer& operator=(byte_buffer&& other) noexcept;
    byte_buffer(const byte_buffer&) = delete;
    byte_buffer& operator=(const byte_buffer&) = delete;
    ~byte_buffer();

    const unsigned char* data() const { return data_.get(); }
    unsigned char* data() { return data_.get(); }
    unsigned long size() const { return size_; }
    unsigned long capacity() const { return capacity_; }
    std::int64_t position() const { return position_; }

    // Copies up to n bytes from the position to dst and moves past them; returns the count,
    // 0 at the end.
    unsigned long read(void* dst, unsigned long n);
    // Writes n bytes at the position, growing to at least twice the new end when they do not
    // fit, and moves past them. The source may lie inside this buffer.
    void write(const void* src, unsigned long n);
    // Appends nothing of its own: writes the other buffer's whole contents at the position,
    // whatever the other's position; the other may be this buffer.
    void write(const byte_buffer& other);
    // Moves the position, which stays within [0, size]: from the start, from the current
    // position, or counted back from the end. Returns 0; an unknown origin throws
    // std::runtime_error and leaves the position.
    int seek(std::int64_t offset, int origin);
    // Sets the size, growing the capacity first when needed; bytes that become valid are zero,
    // and a position beyond a smaller size is pulled back to it.
    void set_size(unsigned long n);
    // Reallocates: shrinking by less than 1024 bytes does nothing and growth is at least 1024
    // bytes; size and position are cut to a smaller capacity.
    void set_capacity(unsigned long n);
    // set_capacity(size()).
    void shrink();

private:
    // The capacity that set_capacity(n) gives.
    unsigned long capacity_for(unsigned long n) const;
    // Moves the first size bytes into a new array of the given capacity and hands back the old
    // array, so a source inside it stays readable until the caller is done.
    std::unique_ptr<unsigned char[]> reallocate(unsigned long capacity);

    std::unique_ptr<unsigned char[]> data_;
    unsigned long size_ = 0;
    unsigned long capacity_ = 0;
    std::int64_t position_ = 0;
};

} // namespace kelmora
