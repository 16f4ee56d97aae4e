/*
 * Moves the city camera towards a resting point and leaves the path there to two drivers. City
 * events choose the point: a build or a deselect goes through LookAtCity, a selection through
 * FlyToCell. While _lockPosition is false, Update shifts the point by drag and wheel and eases the
 * transform after it; while it is true, tweens alone move the camera. LookAtCity must run before
 * panning means anything, because it sets the ranges and _growth that Update clamps with.
 */
#include "game/city/MetaGameCamera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/city/City.h"
#include "game/city/CityCell.h"
#include "game/player/InputManager.h"

namespace game {

ENGINE_RECORD(CameraPlacement) { type.Field("position", &CameraPlacement::position).Field("rotation", &CameraPlacement::rotation); }

ENGINE_COMPONENT(MetaGameCamera)
{
    type.Field("_city", &MetaGameCamera::_city)
        .Field("_minPosition", &MetaGameCamera::_minPosition)
        .Field("_maxPosition", &MetaGameCamera::_maxPosition)
        .Field("_scrollSpeed", &MetaGameCamera::_scrollSpeed);
}

void MetaGameCamera::Awake()
{
    _currentPosition = transform().position();
    City* city = _city.Get();
    if (city == nullptr) {
        engine::Log::Error("MetaGameCamera on '{}' has no city; it stays where it is", gameObject().name());
        return;
    }
    // The offset from camera to city as placed in the scene, read before anything moves the
    // camera. Subtracting it from a cell's position gives the spot that sees the cell at that same
    // angle and distance: camera (0, 10, -10) and city (0, 0, 0) give (0, -10, 10), so a cell at
    // (5, 0, 0) is seen from (5, 10, -10).
    _oneCellOffset = city->transform().position() - transform().position();
    city->OnCityBuild.Add(this, &MetaGameCamera::LookAtCity);
    city->OnCellDeselected.Add(this, &MetaGameCamera::LookAtCityAfterDeselect);
    city->OnCellSelected.Add(this, &MetaGameCamera::FlyToCell);
}

void MetaGameCamera::OnDestroy()
{
    engine::Tweens::Kill(transform());
    if (City* city = _city.Get()) {
        city->OnCityBuild.Remove(this, &MetaGameCamera::LookAtCity);
        city->OnCellDeselected.Remove(this, &MetaGameCamera::LookAtCityAfterDeselect);
        city->OnCellSelected.Remove(this, &MetaGameCamera::FlyToCell);
    }
}

void MetaGameCamera::LookAtCity()
{
    _lockPosition = false;
    const City* city = _city.Get();
    if (city == nullptr)
        return;
    std::vector<const CityCell*> cells;
    for (const engine::Ref<CityCell>& handle : city->Cells())
        if (const CityCell* cell = handle.Get())
            cells.push_back(cell);

    // Three cells give 3 / 9, a third of the way to the grown placement; nine or more give 1.
    const float t = std::clamp(static_cast<float>(cells.size()) / kCellsForGrownCity, 0.0f, 1.0f);
    _growth = t;
    _currentPosition = glm::mix(_minPosition.position, _maxPosition.position, t);
    _maxXPositionRange = glm::vec2(0.0f);
    _maxZPositionRange = glm::vec2(0.0f);
    glm::vec3 sum{0.0f};
    const CityCell* freeCell = nullptr;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const glm::vec3 position = cells[i]->transform().position();
        const glm::vec3 seen = position - _oneCellOffset;
        // x holds the minimum and y the maximum. The first cell seeds both, so the starting zeros
        // never widen the range.
        _maxXPositionRange = i == 0 ? glm::vec2(seen.x) : glm::vec2(std::min(_maxXPositionRange.x, seen.x), std::max(_maxXPositionRange.y, seen.x));
        _maxZPositionRange = i == 0 ? glm::vec2(seen.z) : glm::vec2(std::min(_maxZPositionRange.x, seen.z), std::max(_maxZPositionRange.y, seen.z));
        sum += position;
        if (freeCell == nullptr && !cells[i]->HasBuilding())
            freeCell = cells[i];
    }
    const engine::Quaternion turn = glm::slerp(engine::Euler(_minPosition.rotation), engine::Euler(_maxPosition.rotation), t);
    // Also ends a flight still under way, whose move would otherwise compete with Update now that
    // the lock is off.
    engine::Tweens::Kill(transform());
    engine::Tweens::Rotate(transform(), turn, kTurnSeconds);
    // Shifts the view from the middle of the cells towards the first free one: cells at x 0 and 10
    // with the second free add 5. A free cell implies a non-empty list, so the division has a
    // count of at least 1.
    if (freeCell != nullptr)
        _currentPosition += freeCell->transform().position() - sum / static_cast<float>(cells.size());
}

void MetaGameCamera::FlyToCell(CityCell& cell)
{
    // Stops Update from pulling against the move tween.
    _lockPosition = true;
    const glm::vec3 target = cell.transform().position();
    _currentPosition = target - _oneCellOffset;
    engine::Tweens::Kill(transform());
    engine::Tweens::Move(transform(), _currentPosition, kTurnSeconds);
    engine::Tweens::Rotate(transform(), engine::LookRotation(target - _currentPosition), kTurnSeconds);
}

void MetaGameCamera::Update()
{
    if (_lockPosition)
        return;
    const glm::vec2 finger = InputManager::InputDelta() * _scrollSpeed;
    // The drag is turned into the camera's own axes, then its height is dropped so that panning
    // stays level.
    glm::vec3 move = transform().TransformDirection(glm::vec3(finger.x, finger.y, 0.0f));
    move.y = 0.0f;
    _currentPosition += move;
    _currentPosition.x = std::clamp(_currentPosition.x, _maxXPositionRange.x, _maxXPositionRange.y);
    _currentPosition.z = std::clamp(_currentPosition.z, _maxZPositionRange.x, _maxZPositionRange.y);
    // Kept within the limits so that turning past one end does not need as many notches back.
    _zoom = std::clamp(_zoom - engine::Input::wheelDelta() * kZoomPerNotch, -_growth, 1.0f - _growth);
    const glm::vec3 position = transform().position();
    // The share is capped at 1, so a frame longer than 0.2 seconds lands on the target instead of
    // overshooting it.
    transform().SetPosition(position + (ZoomedPosition() - position) * std::min(1.0f, kFollowRate * engine::Time::deltaTime()));
}

glm::vec3 MetaGameCamera::ZoomedPosition() const
{
    // Clamped again because _growth can change after Update last limited _zoom. Growth plus zoom
    // stays within 0 to 1: at growth 0.25, zoom runs from -0.25 to 0.75.
    const float zoom = std::clamp(_zoom, -_growth, 1.0f - _growth);
    return _currentPosition + (_maxPosition.position - _minPosition.position) * zoom;
}

} // namespace game
