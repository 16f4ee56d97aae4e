#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/EnumNames.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Where new particles appear, around the object and turned with it: at its centre; anywhere
// inside a sphere of the shape radius; on a flat disc of that radius in its XZ plane. Particles
// fly outwards from the centre at the start speed (from the centre itself: any direction).
enum class EmitterShape { Point = 0, Sphere = 1, Circle = 2 };

// `count` particles at once when the cycle's clock passes `time`.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

struct Particle {
    glm::vec3 position{0.0f}; // world space: particles stay where they were emitted
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::white;
};

// A particle effect, simulated on game time after the late callbacks of every frame, so it
// stands still at time scale 0 and headless tests can count its particles.
//
// Playing: Play starts a cycle of `duration` seconds in which particles are emitted at the
// emission rate plus the bursts; a looping system starts the next cycle, another stops
// emitting and stays playing until its last particle is gone. Stop ends emission at once
// (isPlaying turns false) and lets the live particles run out; Clear removes them. With
// playOnAwake the system plays from the start every time its object is shown; hiding it stops
// and clears it. Play, Stop and Clear act on the active child systems too unless told not to.
class ParticleSystem final : public Renderer {
public:
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not (within maxParticles).
    void Emit(int count);

    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const { return emitting_; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    [[nodiscard]] float time() const { return cycleTime_; }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

    // Settings. Setters keep values in range (no negative times, rates or sizes).
    [[nodiscard]] bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    [[nodiscard]] bool looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    [[nodiscard]] float duration() const { return duration_; }
    void SetDuration(float seconds);
    // Applies to particles emitted from now on.
    [[nodiscard]] float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds);
    [[nodiscard]] float startSpeed() const { return startSpeed_; }
    void SetStartSpeed(float speed);
    [[nodiscard]] float startSize() const { return startSize_; }
    void SetStartSize(float size);
    [[nodiscard]] Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    // Particles per second.
    [[nodiscard]] float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond);
    [[nodiscard]] const std::vector<ParticleBurst>& bursts() const { return bursts_; }
    void SetBursts(std::vector<ParticleBurst> bursts);
    [[nodiscard]] EmitterShape shape() const { return shape_; }
    void SetShape(EmitterShape shape) { shape_ = shape; }
    [[nodiscard]] float shapeRadius() const { return shapeRadius_; }
    void SetShapeRadius(float radius);
    [[nodiscard]] int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count);
    // Multiplies the world's gravity (9.81 down) on live particles.
    [[nodiscard]] float gravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }

    // Advances every active system by this frame's game time (the engine's render phase).
    static void SimulateAll();

protected:
    void Awake() override;
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend struct ParticleSystemFields;

    void Simulate(float deltaTime);
    void AgeParticles(float deltaTime);
    void EmitOverCycle(float deltaTime);
    void EmitOne();
    [[nodiscard]] float NextUnit();
    template <typename Action>
    void ForEachSystem(bool withChildren, Action action);

    bool playOnAwake_ = true;
    bool looping_ = true;
    float duration_ = 5.0f;
    float startLifetime_ = 5.0f;
    float startSpeed_ = 5.0f;
    float startSize_ = 1.0f;
    Color startColor_ = Color::white;
    float emissionRate_ = 10.0f;
    std::vector<ParticleBurst> bursts_;
    EmitterShape shape_ = EmitterShape::Sphere;
    float shapeRadius_ = 1.0f;
    int maxParticles_ = 1000;
    float gravityModifier_ = 0.0f;
    std::uint32_t seed_ = 0; // 0: derived from the component's creation order

    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emissionCarry_ = 0.0f;
    std::uint32_t random_ = 1;
    std::vector<Particle> particles_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::EmitterShape, {{engine::EmitterShape::Point, "Point"}, {engine::EmitterShape::Sphere, "Sphere"}, {engine::EmitterShape::Circle, "Circle"}});
