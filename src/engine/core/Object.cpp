#include "engine/core/Object.h"

namespace engine {

namespace {

struct Slot {
    std::uint32_t generation = 1;
    Object* object = nullptr;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a default Ref is empty
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

// Never destroyed: objects held by other statics (the content cache's data assets) are released
// during static destruction, which may run after a table of static lifetime was already gone.
SlotTable& Table()
{
    static SlotTable* const table = new SlotTable();
    return *table;
}

} // namespace

Object::Object()
{
    SlotTable& table = Table();
    if (table.freeSlots.empty()) {
        slot_ = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    } else {
        slot_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    Slot& slot = table.slots[slot_];
    slot.object = this;
    generation_ = slot.generation;
    ++table.live;
}

Object::~Object()
{
    SlotTable& table = Table();
    Slot& slot = table.slots[slot_];
    slot.object = nullptr;
    ++slot.generation;
    table.freeSlots.push_back(slot_);
    --table.live;
}

bool Object::IsAlive(std::uint32_t slot, std::uint32_t generation)
{
    const SlotTable& table = Table();
    return slot != 0 && slot < table.slots.size() && table.slots[slot].generation == generation;
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation)
{
    return IsAlive(slot, generation) ? Table().slots[slot].object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

} // namespace engine
