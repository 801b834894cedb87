#include "platform/heap.h"

namespace nascora {

void* Heap::allocate(size_t size) {
    if (failures_ > 0) {
        --failures_;
        return nullptr;
    }
    Block block{std::make_unique<unsigned char[]>(size == 0 ? 1 : size), size};
    void* address = block.bytes.get();
    blocks_.emplace(address, std::move(block));
    return address;
}

void Heap::release(void* block) {
    blocks_.erase(block);
}

void Heap::release_all() {
    blocks_.clear();
}

size_t Heap::live_bytes() const {
    size_t total = 0;
    for (const auto& entry : blocks_) total += entry.second.size;
    return total;
}

}  // namespace nascora
