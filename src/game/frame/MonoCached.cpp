/*
 * Keeps three lists of enabled objects, one per kind of update, which enabling appends to and
 * disabling removes from.
 */
#include "game/frame/MonoCached.h"

#include <algorithm>

namespace game {

namespace {

// Registrations up to this count cause no reallocation.
constexpr std::size_t kInitialCapacity = 1000;

std::vector<MonoCached*> MakeList()
{
    std::vector<MonoCached*> list;
    list.reserve(kInitialCapacity);
    return list;
}

// Erasing shifts the later entries down instead of swapping, which keeps the order of enabling; an
// entry that is not found changes nothing.
void RemoveFirst(std::vector<MonoCached*>& list, MonoCached* entry)
{
    const auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end())
        list.erase(it);
}

} // namespace

std::vector<MonoCached*>& MonoCached::customUpdates()
{
    // Built on first use, so static initialisation order cannot matter.
    static std::vector<MonoCached*> list = MakeList();
    return list;
}

std::vector<MonoCached*>& MonoCached::customFixedUpdates()
{
    static std::vector<MonoCached*> list = MakeList();
    return list;
}

std::vector<MonoCached*>& MonoCached::customLateUpdates()
{
    static std::vector<MonoCached*> list = MakeList();
    return list;
}

void MonoCached::EngineEnable()
{
    customUpdates().push_back(this);
    customFixedUpdates().push_back(this);
    customLateUpdates().push_back(this);
}

void MonoCached::EngineDisable()
{
    RemoveFirst(customUpdates(), this);
    RemoveFirst(customFixedUpdates(), this);
    RemoveFirst(customLateUpdates(), this);
}

} // namespace game
