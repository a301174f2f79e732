#pragma once

#include <cstdint>

namespace kelmora {

class rect_shape;

// The ends of a connector made of several parts: the end shapes it points at, their uids and
// the arrow.
//
// The end shapes are not owned; they must outlive their use here. A copy keeps the uids and the
// arrow but not the end-shape pointers, so that it can find its nodes again by uid.
class connector_ends {
public:
    connector_ends& operator=(const connector_ends&) = delete;

    virtual void set_arrow(bool arrow);
    // These also set the matching uid to the shape's, or to 0 for null.
    virtual void set_end_shape_1(const rect_shape* s);
    virtual void set_end_shape_2(const rect_shape* s);
    virtual void set_end_shape_uid_1(std::uint32_t uid);
    virtual void set_end_shape_uid_2(std::uint32_t uid);

    const rect_shape* end_shape_1() const { return end_shape_1_; }
    const rect_shape* end_shape_2() const { return end_shape_2_; }
    std::uint32_t end_shape_uid_1() const { return end_shape_uid_1_; }
    std::uint32_t end_shape_uid_2() const { return end_shape_uid_2_; }
    bool arrow() const { return arrow_; }

protected:
    connector_ends();
    connector_ends(const connector_ends& other);
    ~connector_ends();

    // The end shapes and their uids change places, for a connector run the other way.
    void swap_ends();

private:
    const rect_shape* end_shape_1_ = nullptr;
    const rect_shape* end_shape_2_ = nullptr;
    std::uint32_t end_shape_uid_1_ = 0;
    std::uint32_t end_shape_uid_2_ = 0;
    bool arrow_ = false;
};

} // namespace kelmora
