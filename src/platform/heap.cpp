// SPDX-License-Identifier: MIT
#include "platform/heap.h"

namespace nascora {

void* Heap::allocate(size_t size) {
    if (failures_ > 0) {
        --failures_;
        return nullptr;
    }
    // Size 0 still gets one byte, so each live block has its own address as key.
    auto bytes = std::make_unique<unsigned char[]>(size == 0 ? 1 : size);
    void* address = bytes.get();
    blocks_.emplace(address, std::move(bytes));
    return address;
}

void Heap::release(void* block) {
    // Erasing the entry destroys its owning pointer, which frees the memory.
    blocks_.erase(block);
}

void Heap::release_all() {
    blocks_.clear();
}

}  // namespace nascora
