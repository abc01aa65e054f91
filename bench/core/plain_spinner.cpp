#include "plain_calls.h"

#include <new>

namespace benchcore {
namespace {

// The same work as the engine benchmark's Spinner, at the same size.
class PlainSpinner final : public PlainBase {
public:
    void update() override { angle = angle * 0.999f + 1.f; }
    char pad[36] = {};
    float angle = 0.f;
};

} // namespace

std::vector<PlainBase*> makePlainSpinners(size_t count, void* (*allocate)(size_t)) {
    std::vector<PlainBase*> items;
    for (size_t i = 0; i < count; ++i)
        items.push_back(new (allocate(sizeof(PlainSpinner))) PlainSpinner());
    return items;
}

void destroyAll(std::vector<PlainBase*>& items) {
    for (PlainBase* p : items)
        p->~PlainBase(); // the memory belongs to the caller's arena
    items.clear();
}

} // namespace benchcore
