#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/Assets.h"
#include "game/frame/Pool.h"
#include "game/frame/Singleton.h"

namespace game {

// Tag-addressed pools of the scene. Pools start empty and grow by one copy whenever a spawn
// finds nothing to reuse; a copy carries exactly the template's name, so an object can give
// itself back by its own name. Every hand-out is numbered: a delayed return made for an
// earlier hand-out never hides the object once it has been handed out again.
class ObjectPooler : public Singleton<ObjectPooler> {
public:
    std::vector<engine::AssetRef<Pool>> pools;
    std::vector<engine::AssetRef<PoolGroup>> poolGroups;

    engine::GameObject* SpawnObject(std::string_view poolTag);
    engine::GameObject* SpawnObject(std::string_view poolTag, glm::vec3 position);
    engine::GameObject* SpawnObject(std::string_view poolTag, glm::vec3 position, glm::quat rotation);
    engine::GameObject* SpawnRandomObject(std::string_view groupTag);
    engine::GameObject* SpawnRandomObject(std::string_view groupTag, glm::vec3 position);
    engine::GameObject* SpawnRandomObject(std::string_view groupTag, glm::vec3 position, glm::quat rotation);
    engine::GameObject* SpawnWeightedRandomObject(std::string_view groupTag);
    engine::GameObject* SpawnWeightedRandomObject(std::string_view groupTag, glm::vec3 position);
    engine::GameObject* SpawnWeightedRandomObject(std::string_view groupTag, glm::vec3 position, glm::quat rotation);

    void ReturnObject(engine::GameObject& toReturn, std::string_view poolTag);
    // After `delay` seconds of game time, if the object is still out from this hand-out.
    void DelayedReturnObject(engine::GameObject& toReturn, std::string_view poolTag, float delay);

    void TryResolveUnassignedPools();

    // The number of the object's current hand-out (0 when it is not out); lets owners of their
    // own timers (bullet expiry) tell a stale timer from a live one.
    [[nodiscard]] std::uint64_t HandOutSerial(const engine::GameObject& object) const;

protected:
    void Awake() override;

private:
    struct PoolState {
        const Pool* description = nullptr;
        std::deque<engine::Ref<engine::GameObject>> queue;
        engine::Ref<engine::GameObject> parent;
    };
    struct GroupState {
        const PoolGroup* description = nullptr;
        int totalWeight = 0;
        std::vector<std::string> memberTags;
    };

    void AddPool(const Pool& pool);
    PoolState* FindPool(std::string_view poolTag);
    GroupState* FindGroup(std::string_view groupTag);
    engine::GameObject* TakeFromQueue(PoolState& pool);
    engine::GameObject* MakeCopy(PoolState& pool, const std::string& tag);
    static engine::GameObject* Place(engine::GameObject* object, glm::vec3 position);
    static engine::GameObject* Place(engine::GameObject* object, glm::vec3 position, glm::quat rotation);

    std::unordered_map<std::string, PoolState> poolsDictionary_;
    std::unordered_map<std::string, GroupState> poolGroupsDictionary_;
    // Objects are keyed by slot and generation, so a reused slot never inherits a dead object's state.
    [[nodiscard]] static std::uint64_t KeyOf(const engine::Object& object);
    std::unordered_set<std::uint64_t> queued_;                        // objects waiting in a queue
    std::unordered_map<std::uint64_t, std::uint64_t> handOutSerials_; // object -> serial of its hand-out
    std::uint64_t nextSerial_ = 1;
};

} // namespace game
