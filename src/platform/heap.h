// SPDX-License-Identifier: MIT
// Heap blocks for saved screen images. Every block is tracked, so that a
// test can count the live ones, make the next allocation fail, and so that
// the blocks of a program that ended in the middle of a screen are released.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace nascora {

class Heap {
public:
    // A block of at least `size` bytes, or nullptr when a failure was asked
    // for with fail_next.
    void* allocate(size_t size);
    // Releases a block from allocate; nullptr and unknown pointers are ignored.
    void release(void* block);
    void release_all();

    // The next `count` allocations fail.
    void fail_next(int count = 1) { failures_ = count; }
    size_t live_blocks() const { return blocks_.size(); }

private:
    std::unordered_map<void*, std::unique_ptr<unsigned char[]>> blocks_;
    int failures_ = 0;
};

}  // namespace nascora
