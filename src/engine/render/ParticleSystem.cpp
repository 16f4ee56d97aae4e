/*
 * Simulates particle effects: emission over a repeating or single cycle, ageing, gravity and
 * removal. Enabled systems put themselves in a shared list, and SimulateAll steps each one by the
 * same frame time. A step ages the live particles, emits new ones if the system is emitting, and
 * then notices whether a finished effect has run out. Values from data are repaired in Awake,
 * before the cycle arithmetic relies on them, and the setters clamp later changes.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Only the settings are described; playback state such as the cycle clock and the live particles
// is left out.
struct ParticleSystemFields {
    static void Describe(TypeBuilder<ParticleSystem>& type)
    {
        type.Base<Renderer>()
            .Field("playOnAwake", &ParticleSystem::playOnAwake_)
            .Field("looping", &ParticleSystem::looping_)
            .Field("duration", &ParticleSystem::duration_)
            .Field("startLifetime", &ParticleSystem::startLifetime_)
            .Field("startSpeed", &ParticleSystem::startSpeed_)
            .Field("startSize", &ParticleSystem::startSize_)
            .Field("startColor", &ParticleSystem::startColor_)
            .Field("emissionRate", &ParticleSystem::emissionRate_)
            .Field("bursts", &ParticleSystem::bursts_)
            .Field("shape", &ParticleSystem::shape_)
            .Field("shapeRadius", &ParticleSystem::shapeRadius_)
            .Field("maxParticles", &ParticleSystem::maxParticles_)
            .Field("gravityModifier", &ParticleSystem::gravityModifier_)
            .Field("seed", &ParticleSystem::seed_);
    }
};

ENGINE_RECORD(ParticleBurst) { type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }
ENGINE_COMPONENT(ParticleSystem) { ParticleSystemFields::Describe(type); }

namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this would make the emission clock spin without advancing.
constexpr float kMinDuration = 0.01f;
// Ages summed from frame times fall a hair short of the lifetime they should reach.
constexpr float kAgeTolerance = 1e-4f;

// Holds plain pointers and owns nothing: EngineEnable adds a system and EngineDisable must remove
// it before it goes away. The list must not change while SimulateAll walks it.
std::vector<ParticleSystem*>& Active()
{
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// Fixes a value that data gave out of range, naming the object; true when it had to.
bool Repair(float& value, float minimum, const char* field, const std::string& object)
{
    // NaN fails the comparison and infinity fails isfinite, so both are replaced by the minimum as
    // well.
    if (value >= minimum && std::isfinite(value))
        return false;
    Log::Error("ParticleSystem on '{}': {} {} is below {}; using {}", object, field, value, minimum, minimum);
    value = minimum;
    return true;
}

} // namespace

void ParticleSystem::SimulateAll()
{
    const float deltaTime = Time::deltaTime();
    for (ParticleSystem* system : Active())
        system->Simulate(deltaTime);
}

// Loaded fields have not passed through the setters, so the same limits are applied here, with a
// log entry. gravityModifier_ is left alone: a negative value makes particles rise.
void ParticleSystem::Awake()
{
    Renderer::Awake();
    Repair(duration_, kMinDuration, "duration", name());
    Repair(startLifetime_, 0.0f, "startLifetime", name());
    Repair(startSpeed_, 0.0f, "startSpeed", name());
    Repair(startSize_, 0.0f, "startSize", name());
    Repair(emissionRate_, 0.0f, "emissionRate", name());
    Repair(shapeRadius_, 0.0f, "shapeRadius", name());
    if (maxParticles_ < 0) {
        Log::Error("ParticleSystem on '{}': maxParticles {} is negative; using 0", name(), maxParticles_);
        maxParticles_ = 0;
    }
    for (ParticleBurst& burst : bursts_)
        if (burst.count < 0) {
            Log::Error("ParticleSystem on '{}': a burst of {} particles; using 0", name(), burst.count);
            burst.count = 0;
        }
    // xorshift needs a state other than zero.
    const std::uint64_t basis = seed_ != 0 ? seed_ : creationSerial() + 1;
    // The multiplication spreads neighbouring seeds apart, the upper 32 bits are kept, and the
    // last bit is forced on so the state cannot be zero. A fixed seed_ repeats the same random
    // sequence.
    random_ = static_cast<std::uint32_t>((basis * 0x9E3779B97F4A7C15ull) >> 32) | 1u;
}

void ParticleSystem::EngineEnable()
{
    Active().push_back(this);
    if (playOnAwake_) {
        particles_.clear();
        // Play ignores a system that is already playing and emitting, so the flag is cleared first
        // to make sure the cycle restarts.
        playing_ = false;
        Play(false);
    }
}

void ParticleSystem::EngineDisable()
{
    std::erase(Active(), this);
    playing_ = false;
    emitting_ = false;
    particles_.clear();
}

template <typename Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action)
{
    if (!withChildren) {
        action(*this);
        return;
    }
    // This system is visited only as part of the returned list, not separately.
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>())
        action(*system);
}

void ParticleSystem::Play(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // A system that is already emitting keeps its clock. One that has stopped emitting but
        // still has particles starts a new cycle and keeps those particles.
        if (!system.isActiveAndEnabled() || (system.playing_ && system.emitting_))
            return;
        system.playing_ = true;
        system.emitting_ = true;
        system.cycleTime_ = 0.0f;
        system.emissionCarry_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system.playing_ = false;
        system.emitting_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        EmitOne();
}

// Ageing comes before emission, so a new particle starts at age 0 and is first moved in the next
// step.
void ParticleSystem::Simulate(float deltaTime)
{
    if (deltaTime <= 0.0f)
        return;
    AgeParticles(deltaTime);
    if (emitting_)
        EmitOverCycle(deltaTime);
    // Reached when a system that does not loop has finished its cycle and its last particle has
    // gone.
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::AgeParticles(float deltaTime)
{
    const glm::vec3 gravity{0.0f, -kGravity * gravityModifier_, 0.0f};
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, with modifier 1 and a step of 0.1 s, a particle reaches 0.981 down and moves
        // 0.0981.
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime - kAgeTolerance; });
}

// Walks the cycle clock through this frame's time, a cycle at a time, firing the bursts whose
// time falls in [start, end) and the rate's whole particles.
void ParticleSystem::EmitOverCycle(float deltaTime)
{
    // One frame can cross the end of a cycle. With duration 5, clock 4.9 and a frame of 0.3, a
    // looping system covers [4.9, 5.0), wraps to 0 and covers [0, 0.2), firing a burst set at 0. A
    // system that does not loop drops the rest of the frame.
    float remaining = deltaTime;
    while (remaining > 0.0f && emitting_) {
        const float start = cycleTime_;
        const float step = std::min(remaining, duration_ - start);
        // Happens when the duration was shortened below the clock, say to 2 at second 3. The cycle
        // ends at once without using up frame time.
        if (step <= 0.0f) {
            cycleTime_ = duration_;
        } else {
            const float end = start + step;
            for (const ParticleBurst& burst : bursts_)
                if (burst.time >= start && burst.time < end)
                    Emit(burst.count);
            // Keeps the fraction for later steps: at rate 10 and steps of 0.25 s, 2.5 emits 2 and
            // carries 0.5, then 3.0 emits 3.
            emissionCarry_ += emissionRate_ * step;
            const float whole = std::floor(emissionCarry_);
            emissionCarry_ -= whole;
            Emit(static_cast<int>(whole));
            cycleTime_ = end;
            remaining -= step;
        }
        if (cycleTime_ >= duration_) {
            cycleTime_ = 0.0f;
            // Looping is read only here, so switching it off lets the current cycle finish.
            emitting_ = looping_;
        }
    }
}

// A xorshift step: each call advances this system's own state, and a state that is not zero never
// becomes zero. Emission in one system does not disturb the sequence of another.
float ParticleSystem::NextUnit()
{
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return Random::UnitFromBits(random_);
}

void ParticleSystem::EmitOne()
{
    // Returns before drawing random numbers, so refused particles do not advance the sequence.
    if (particleCount() >= maxParticles_)
        return;
    // An even height and an even angle give directions spread evenly over the sphere. `flat` is
    // the horizontal length left over: z = 0.6 leaves 0.8. The max guards the root against a tiny
    // negative from rounding.
    const float z = NextUnit() * 2.0f - 1.0f;
    const float around = NextUnit() * 2.0f * kPi;
    const float flat = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 anyDirection{flat * std::cos(around), z, flat * std::sin(around)};

    glm::vec3 offset{0.0f};
    glm::vec3 direction = anyDirection;
    switch (shape_) {
    case EmitterShape::Point: break;
    // Volume grows with the cube of the radius, so the cube root stops particles crowding the
    // centre: a draw of 0.125 lands at half the radius.
    case EmitterShape::Sphere: offset = anyDirection * std::cbrt(NextUnit()) * shapeRadius_; break;
    case EmitterShape::Circle:
        direction = glm::vec3(std::cos(around), 0.0f, std::sin(around));
        // On a disc the area grows with the square, so the square root does the same job: 0.25
        // lands at half the radius.
        offset = direction * std::sqrt(NextUnit()) * shapeRadius_;
        break;
    }
    const Transform& place = transform();
    Particle particle;
    // Uses the object's position and rotation but not its scale, so shapeRadius_ and startSpeed_
    // are in world units.
    particle.position = place.position() + place.rotation() * offset;
    particle.velocity = place.rotation() * direction * startSpeed_;
    particle.lifetime = startLifetime_;
    particle.size = startSize_;
    particle.color = startColor_;
    particles_.push_back(particle);
}

// Raised to kMinDuration rather than zero, because each cycle must use up some frame time.
void ParticleSystem::SetDuration(float seconds) { duration_ = std::max(seconds, kMinDuration); }
void ParticleSystem::SetStartLifetime(float seconds) { startLifetime_ = std::max(seconds, 0.0f); }
void ParticleSystem::SetStartSpeed(float speed) { startSpeed_ = std::max(speed, 0.0f); }
void ParticleSystem::SetStartSize(float size) { startSize_ = std::max(size, 0.0f); }
void ParticleSystem::SetEmissionRate(float perSecond) { emissionRate_ = std::max(perSecond, 0.0f); }
void ParticleSystem::SetShapeRadius(float radius) { shapeRadius_ = std::max(radius, 0.0f); }
// Lowering the limit removes no live particles; it blocks emission until enough have expired.
void ParticleSystem::SetMaxParticles(int count) { maxParticles_ = std::max(count, 0); }

void ParticleSystem::SetBursts(std::vector<ParticleBurst> bursts)
{
    // Only counts are clamped; burst times are kept as given.
    for (ParticleBurst& burst : bursts)
        burst.count = std::max(burst.count, 0);
    bursts_ = std::move(bursts);
}

} // namespace engine
