/*
 * Numbers drawables and sorting groups from one counter as they are constructed.
 */
#include "engine/render/Renderable.h"

#include <atomic>

namespace Engine {

std::uint64_t NextRenderSequence() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: the counter publishes no other data.
    return next.fetch_add(1, std::memory_order_relaxed);
}

Renderable::Renderable(RenderSpace space) : space_(space), sequence_(NextRenderSequence()) {}

SortingGroupSource::SortingGroupSource() : sequence_(NextRenderSequence()) {}

}  // namespace Engine
