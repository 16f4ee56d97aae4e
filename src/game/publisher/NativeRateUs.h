#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"

namespace game {

class Observer;

// Asks the player for a store rating through the store's in-app review service after a won
// level, at two fixed points of progress. Whether the store really shows its dialog is its own
// decision; the game neither knows nor records it.
class NativeRateUs : public engine::Behaviour {
public:
    // The shown levels whose win asks for a rating.
    static constexpr int kFirstReviewLevel = 3;
    static constexpr int kSecondReviewLevel = 20;

    [[nodiscard]] bool IsReviewing() const { return !review_.empty(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartReview();
    engine::Sequence Review();

    engine::Ref<Observer> hub_;
    engine::SequenceHandle review_;
};

} // namespace game
