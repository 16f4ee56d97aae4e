#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

class City;
class CityCell;

// Where the city camera stands and how it is turned (Euler degrees), for the smallest city and
// for a grown one.
struct CameraPlacement {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
};

// The city's camera: frames the shown cells, drawing back as the city grows, pans with a
// one-finger drag within the outermost cells, and flies to a selected cell.
class MetaGameCamera : public engine::Behaviour {
public:
    // Shown cells from which the camera stands at its grown placement.
    static constexpr float kCellsForGrownCity = 9.0f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kFollowRate = 5.0f;
    // Share of the way between the two placements that one wheel notch zooms.
    static constexpr float kZoomPerNotch = 0.1f;

    engine::Ref<City> _city;
    CameraPlacement _minPosition;
    CameraPlacement _maxPosition;
    float _scrollSpeed = 10.0f;

    [[nodiscard]] glm::vec3 CurrentPosition() const { return _currentPosition; }
    // Where the camera heads: CurrentPosition moved by the wheel zoom, which stays between the
    // smallest city's and the grown city's placements.
    [[nodiscard]] glm::vec3 ZoomedPosition() const;
    [[nodiscard]] bool IsLocked() const { return _lockPosition; }
    [[nodiscard]] glm::vec2 XRange() const { return _maxXPositionRange; }
    [[nodiscard]] glm::vec2 ZRange() const { return _maxZPositionRange; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void LookAtCity();
    void LookAtCityAfterDeselect(CityCell&) { LookAtCity(); }
    void FlyToCell(CityCell& cell);

    bool _lockPosition = false;
    glm::vec3 _oneCellOffset{0.0f};
    glm::vec3 _currentPosition{0.0f};
    float _growth = 0.0f;
    float _zoom = 0.0f;
    glm::vec2 _maxXPositionRange{0.0f};
    glm::vec2 _maxZPositionRange{0.0f};
};

} // namespace game
