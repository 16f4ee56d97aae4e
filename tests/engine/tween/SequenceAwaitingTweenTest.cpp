#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// A picture that fades out and in for ever: a sequence awaiting a sub-sequence that waits for a
// tween on the host, started when the host is enabled and stopped when it is disabled.
class Fader : public Behaviour {
public:
    float alpha = 1.0f;
    int fades = 0;
    SequenceHandle fading;

    void OnEnable() override { fading = StartSequence(Fade()); }
    void OnDisable() override
    {
        StopSequence(fading);
        Tweens::Kill(*this);
    }

private:
    Sequence Fade()
    {
        while (true) {
            co_await FadeTo(0.0f);
            co_await FadeTo(1.0f);
        }
    }

    Sequence FadeTo(float end)
    {
        const Ref<Fader> self(this);
        const Tween fade = Tweens::ToFloat([self] { return self ? self->alpha : 0.0f; },
                                           [self](float value) {
                                               if (Fader* fader = self.Get())
                                                   fader->alpha = value;
                                           },
                                           end, 0.05f, this);
        co_await Wait::ForTween(fade);
        ++fades;
    }
};

class SequenceAwaitingTween : public EngineFixture {};

TEST_F(SequenceAwaitingTween, FadesKeepGoingAndEndCleanlyWhateverHappensToTheirHost)
{
    // Hosts switched off and on, destroyed mid-fade, and their parents switched off, in every
    // phase of a fade; the sanitizer build sees any coroutine frame, wait or tween state used
    // after it went.
    std::vector<GameObject*> parents;
    std::vector<Fader*> faders;
    for (int i = 0; i < 8; ++i) {
        GameObject& parent = GameObject::Create("Parent");
        GameObject& child = GameObject::Create("Fader", &parent.transform());
        parents.push_back(&parent);
        faders.push_back(&child.AddComponent<Fader>());
    }
    Frames(20);
    for (Fader* fader : faders)
        EXPECT_GT(fader->fades, 2) << "each fade takes three frames and the next starts at once";

    const auto gone = [](int which) { return which == 3 || which == 5; };
    for (int frame = 0; frame < 240; ++frame) {
        const int which = frame % 8;
        if (frame > 120 && gone(which)) {
            Frames(1);
            continue;
        }
        switch (frame % 5) {
        case 0: faders[which]->SetEnabled(!faders[which]->enabled()); break;
        case 1: parents[which]->SetActive(!parents[which]->activeSelf()); break;
        case 2: Tweens::Kill(*faders[which]); break;
        default: break;
        }
        if (frame == 120) {
            Destroy(&faders[3]->gameObject());
            Destroy(parents[5]);
        }
        Frames(1);
    }
    for (int i : {0, 1, 2, 4, 6, 7}) {
        faders[i]->SetEnabled(true);
        parents[i]->SetActive(true);
    }
    const int before = faders[0]->fades;
    Frames(20);
    EXPECT_GT(faders[0]->fades, before) << "a host switched back on fades again";
    Engine::Reset();
    EXPECT_EQ(SequenceScheduler::Instance().RunningCount(), 0u);
}

} // namespace
} // namespace engine::testing
