#pragma once

#include <string>
#include <vector>

#include "engine/data/Assets.h"

namespace game {

// Describes one pool: what it hands out copies of and how it takes them back. The queue of
// hidden copies is the pooler's, fresh in every scene.
class Pool : public engine::DataAsset {
public:
    engine::Prefab templateObject;
    bool nameAsTag = true;
    std::string poolTag;
    bool autoReturn = false;
    float autoReturnDelay = 1.0f;

    // The tag the pool answers to: the template's name when nameAsTag is set.
    [[nodiscard]] std::string Tag() const;
};

struct WeightedPool {
    int weight = 0;
    engine::AssetRef<Pool> pool;
};

// Member pools under one tag, from which a random member supplies the object.
class PoolGroup : public engine::DataAsset {
public:
    std::string groupTag;
    std::vector<WeightedPool> poolsInGroup;
};

} // namespace game
