/*
 * Hands out copies of template objects by tag and hides them for reuse when they are given back.
 * Awake turns the assets into two dictionaries, and the spawn methods lead to
 * SpawnObject(poolTag), which takes a waiting copy or makes a new one, numbers the hand-out and
 * may start a timed return. Groups store member tags, so a group spawn picks a tag and follows the
 * same path. ReturnObject ends the hand-out and queues the object for the next spawn.
 */
#include "game/frame/ObjectPooler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/sequence/Sequence.h"

namespace game {

ENGINE_COMPONENT(ObjectPooler) { type.Field("pools", &ObjectPooler::pools).Field("poolGroups", &ObjectPooler::poolGroups); }

namespace {

void NoPool(std::string_view poolTag) { engine::Log::Error("Threse is no pool with pooltag == {}", poolTag); }
void NoGroup(std::string_view groupTag) { engine::Log::Error("Threse is no poolgroup with grouptag == {}", groupTag); }

} // namespace

void ObjectPooler::Awake()
{
    for (const auto& pool : pools)
        if (pool)
            AddPool(*pool.Get());
    for (const auto& group : poolGroups) {
        if (!group)
            continue;
        GroupState state;
        state.description = group.Get();
        for (const WeightedPool& member : group->poolsInGroup) {
            state.totalWeight += member.weight;
            // An unset member still gets an entry, so index i means the same member in memberTags
            // and in poolsInGroup.
            state.memberTags.push_back(member.pool ? member.pool->Tag() : std::string());
        }
        poolGroupsDictionary_[group->groupTag] = std::move(state);
    }
}

void ObjectPooler::AddPool(const Pool& pool)
{
    PoolState state;
    state.description = &pool;
    // Adding a tag that is already present replaces its state, queue included, so the later of two
    // pools with one tag wins.
    poolsDictionary_[pool.Tag()] = std::move(state);
}

ObjectPooler::PoolState* ObjectPooler::FindPool(std::string_view poolTag)
{
    const auto it = poolsDictionary_.find(std::string(poolTag));
    return it == poolsDictionary_.end() ? nullptr : &it->second;
}

ObjectPooler::GroupState* ObjectPooler::FindGroup(std::string_view groupTag)
{
    const auto it = poolGroupsDictionary_.find(std::string(groupTag));
    return it == poolGroupsDictionary_.end() ? nullptr : &it->second;
}

engine::GameObject* ObjectPooler::TakeFromQueue(PoolState& pool)
{
    // Entries destroyed with whatever they hung under while waiting are dropped.
    while (!pool.queue.empty()) {
        engine::Ref<engine::GameObject> entry = pool.queue.front();
        pool.queue.pop_front();
        // The key comes from the reference, not from KeyOf, because the object may be gone, and it
        // has to leave queued_ either way.
        queued_.erase((static_cast<std::uint64_t>(entry.Slot()) << 32) | entry.SlotGeneration());
        if (engine::GameObject* object = entry.Get()) {
            object->SetActive(true);
            return object;
        }
    }
    return nullptr;
}

engine::GameObject* ObjectPooler::MakeCopy(PoolState& pool, const std::string& tag)
{
    const engine::GameObject* templateObject = pool.description->templateObject.Get();
    if (templateObject == nullptr) {
        engine::Log::Error("Pool '{}' has no template object to copy", tag);
        return nullptr;
    }
    if (!pool.parent) {
        engine::GameObject& holder = engine::GameObject::Create(tag + "Pool", &transform());
        pool.parent = engine::Ref<engine::GameObject>(&holder);
    }
    return &engine::Instantiate(*templateObject, &pool.parent->transform());
}

engine::GameObject* ObjectPooler::SpawnObject(std::string_view poolTag)
{
    PoolState* pool = FindPool(poolTag);
    if (pool == nullptr) {
        NoPool(poolTag);
        return nullptr;
    }
    const std::string tag(poolTag);
    engine::GameObject* object = TakeFromQueue(*pool);
    if (object == nullptr)
        object = MakeCopy(*pool, tag);
    if (object == nullptr)
        return nullptr;
    // The serial has to be set before DelayedReturnObject below, which reads it to tie the timer
    // to this hand-out.
    handOutSerials_[KeyOf(*object)] = nextSerial_++;
    if (pool->description->autoReturn)
        DelayedReturnObject(*object, poolTag, pool->description->autoReturnDelay);
    return object;
}

engine::GameObject* ObjectPooler::Place(engine::GameObject* object, glm::vec3 position)
{
    if (object != nullptr)
        object->transform().SetPosition(position);
    return object;
}

engine::GameObject* ObjectPooler::Place(engine::GameObject* object, glm::vec3 position, glm::quat rotation)
{
    if (object != nullptr)
        object->transform().SetPositionAndRotation(position, rotation);
    return object;
}

engine::GameObject* ObjectPooler::SpawnObject(std::string_view poolTag, glm::vec3 position) { return Place(SpawnObject(poolTag), position); }

engine::GameObject* ObjectPooler::SpawnObject(std::string_view poolTag, glm::vec3 position, glm::quat rotation)
{
    return Place(SpawnObject(poolTag), position, rotation);
}

engine::GameObject* ObjectPooler::SpawnRandomObject(std::string_view groupTag)
{
    GroupState* group = FindGroup(groupTag);
    if (group == nullptr) {
        NoGroup(groupTag);
        return nullptr;
    }
    if (group->memberTags.empty()) {
        engine::Log::Error("Threse is no pool in poolgroup with grouptag == {}", groupTag);
        return nullptr;
    }
    // The upper bound is exclusive, so pick is a valid index; the weights play no part here.
    const int pick = engine::Random::Range(0, static_cast<int>(group->memberTags.size()));
    return SpawnObject(group->memberTags[static_cast<std::size_t>(pick)]);
}

engine::GameObject* ObjectPooler::SpawnRandomObject(std::string_view groupTag, glm::vec3 position)
{
    return Place(SpawnRandomObject(groupTag), position);
}

engine::GameObject* ObjectPooler::SpawnRandomObject(std::string_view groupTag, glm::vec3 position, glm::quat rotation)
{
    return Place(SpawnRandomObject(groupTag), position, rotation);
}

engine::GameObject* ObjectPooler::SpawnWeightedRandomObject(std::string_view groupTag)
{
    GroupState* group = FindGroup(groupTag);
    if (group == nullptr) {
        NoGroup(groupTag);
        return nullptr;
    }
    // Drawn from 0 to the total, both included, compared with "at least": the first member
    // wins one draw more than its weight.
    int draw = engine::Random::Range(0, group->totalWeight + 1);
    // With weights 2 and 3 the draw is 0 to 5: 0, 1 and 2 take the first member, while 3, 4 and 5
    // become 1, 2 and 3 after the subtraction and take the second.
    for (std::size_t i = 0; i < group->memberTags.size(); ++i) {
        // Weights are read from the asset, but the total was summed in Awake, so a group must not
        // change in between.
        const int weight = group->description->poolsInGroup[i].weight;
        if (weight >= draw)
            return SpawnObject(group->memberTags[i]);
        draw -= weight;
    }
    engine::Log::Error("Return null with {0} weight. Maybe weight are not assigned.", draw);
    return nullptr;
}

engine::GameObject* ObjectPooler::SpawnWeightedRandomObject(std::string_view groupTag, glm::vec3 position)
{
    return Place(SpawnWeightedRandomObject(groupTag), position);
}

engine::GameObject* ObjectPooler::SpawnWeightedRandomObject(std::string_view groupTag, glm::vec3 position, glm::quat rotation)
{
    return Place(SpawnWeightedRandomObject(groupTag), position, rotation);
}

// The tag alone chooses the queue, so it must be the one the object was spawned with.
void ObjectPooler::ReturnObject(engine::GameObject& toReturn, std::string_view poolTag)
{
    PoolState* pool = FindPool(poolTag);
    if (pool == nullptr) {
        NoPool(poolTag);
        return;
    }
    // A second return is ignored; queuing the object twice would hand it to two users at once.
    if (queued_.contains(KeyOf(toReturn)))
        return;
    // From here HandOutSerial gives 0, so timers still running for this hand-out no longer match.
    handOutSerials_.erase(KeyOf(toReturn));
    toReturn.SetActive(false);
    pool->queue.emplace_back(&toReturn);
    queued_.insert(KeyOf(toReturn));
}

namespace {
// The tag is an owned string and the object a reference that can turn null, because both are used
// after the wait, when the caller's view may be gone.
engine::Sequence ReturnLater(ObjectPooler& pooler, engine::Ref<engine::GameObject> object, std::string poolTag, float delay, std::uint64_t serial)
{
    co_await engine::Wait::Seconds(delay);
    engine::GameObject* stillThere = object.Get();
    // If hand-out 5 was returned early and the object went out again as 7, the timer holding 5
    // does nothing.
    if (stillThere != nullptr && pooler.HandOutSerial(*stillThere) == serial)
        pooler.ReturnObject(*stillThere, poolTag);
}
} // namespace

void ObjectPooler::DelayedReturnObject(engine::GameObject& toReturn, std::string_view poolTag, float delay)
{
    if (FindPool(poolTag) == nullptr) {
        NoPool(poolTag);
        return;
    }
    StartSequence(ReturnLater(*this, engine::Ref<engine::GameObject>(&toReturn), std::string(poolTag), delay, HandOutSerial(toReturn)));
}

// Slot 3 with generation 2 gives 3 * 2^32 + 2; the cast comes before the shift so that the slot is
// not lost in 32 bits.
std::uint64_t ObjectPooler::KeyOf(const engine::Object& object)
{
    return (static_cast<std::uint64_t>(object.InstanceId()) << 32) | object.Generation();
}

std::uint64_t ObjectPooler::HandOutSerial(const engine::GameObject& object) const
{
    const auto it = handOutSerials_.find(KeyOf(object));
    return it == handOutSerials_.end() ? 0 : it->second;
}

void ObjectPooler::TryResolveUnassignedPools()
{
    for (const auto& group : poolGroups) {
        if (!group)
            continue;
        for (const WeightedPool& member : group->poolsInGroup) {
            if (!member.pool)
                continue;
            // Pools are compared by asset, not by tag, and the search sees additions made earlier
            // in this loop, so a pool shared by two groups is added once.
            const bool listed = std::any_of(pools.begin(), pools.end(), [&](const auto& pool) { return pool.Get() == member.pool.Get(); });
            if (listed)
                continue;
            const std::string tag = member.pool->Tag();
            engine::Log::Warning("There is " + tag + " pool in " + group->groupTag + " pool group, but not in Pools! Added automatically.");
            pools.push_back(member.pool);
            // No group needs updating, since groups find their pools by tag at each spawn.
            AddPool(*member.pool.Get());
        }
    }
}

} // namespace game
