/*
 * Sorts item indices, leaving the items in place, then joins neighbours in that order into
 * batches. Opaque and transparent items are sorted apart and joined with the transparent ones
 * last. Each batch covers `count` entries of `order` starting at `first`.
 */
#include "platform/render/draw_batches.h"

#include <algorithm>

namespace platform {

void buildDrawBatches(const std::vector<DrawItem>& items, Vec3 cameraPosition,
                      std::vector<uint32_t>& order, std::vector<DrawBatch>& batches) {
    order.clear();
    batches.clear();
    std::vector<uint32_t> transparent;
    std::vector<float> distanceSq(items.size(), 0.0f);
    for (uint32_t i = 0; i < items.size(); ++i) {
        // Squared distances sort the same as real ones and need no root; they are measured to the
        // item's origin.
        distanceSq[i] = (items[i].model.translationPart() - cameraPosition).lengthSquared();
        if (items[i].transparent)
            transparent.push_back(i);
        else
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const DrawItem &x = items[a], &y = items[b];
        // When just one is a backdrop, x goes first exactly if y is the backdrop.
        if (x.backdrop != y.backdrop)
            return y.backdrop;
        // The few backdrops overlap (a field on a wider ground): the nearest first hides the rest.
        if (x.backdrop)
            return distanceSq[a] < distanceSq[b];
        if (x.shader != y.shader)
            return x.shader < y.shader;
        if (x.mesh != y.mesh)
            return x.mesh < y.mesh;
        return distanceSq[a] < distanceSq[b];
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](uint32_t a, uint32_t b) { return distanceSq[a] > distanceSq[b]; });
    order.insert(order.end(), transparent.begin(), transparent.end());

    for (uint32_t pos = 0; pos < order.size(); ++pos) {
        const DrawItem& item = items[order[pos]];
        if (!batches.empty()) {
            DrawBatch& last = batches.back();
            // Only the last batch can grow, so the drawing order is kept: transparent items with
            // meshes A, A, B, A and one shader give batches of 2, 1 and 1.
            if (last.mesh == item.mesh && last.shader == item.shader &&
                last.transparent == item.transparent) {
                ++last.count;
                continue;
            }
        }
        batches.push_back({item.mesh, item.shader, item.transparent, pos, 1});
    }
}

}  // namespace platform
