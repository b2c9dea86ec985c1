// Particle systems from property-list files; without a file, a default burst of dots.
#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The <key>/<value> pairs of a particle file's top dictionary.
struct ParticleProperties {
    std::map<std::string, double> numbers;  // finite only: NaN and the infinities count as absent
    std::map<std::string, std::string> strings;

    double number(const std::string& key, double fallback = 0.0) const {
        auto it = numbers.find(key);
        return it == numbers.end() ? fallback : it->second;
    }
    // Within a float's range, where the conversion is defined.
    float real(const std::string& key, double fallback = 0.0) const {
        const double v = number(key, fallback);
        return static_cast<float>(std::clamp(v, -double(std::numeric_limits<float>::max()),
                                             double(std::numeric_limits<float>::max())));
    }
};

// False when the text is no property list describing an emitter: not XML, no top dictionary, a
// key without a value, a number that does not parse (rather than quietly becoming zero), or no
// particle count.
bool readParticleProperties(std::string_view text, ParticleProperties& out);

struct Particle {
    Vec2 position;      // in the emitter's space, or the window's for free particles
    Vec2 velocity;
    Color4F color;
    Color4F deltaColor;
    float size = 4.f;
    float deltaSize = 0.f;
    float timeToLive = 0.f;
    // Radius mode: the particle circles `origin` (same space as position) at `radius`.
    Vec2 origin;
    float angle = 0.f;             // radians
    float degreesPerSecond = 0.f;  // radians per second, despite the name kept from the files
    float radius = 0.f;
    float deltaRadius = 0.f;
    // The emitter's steps of motion applied so far (see ParticleSystemQuad::particles).
    std::uint64_t movedUntil = 0;
};

class ParticleSystemQuad : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1.f;

    // A missing, truncated or malformed file still gives a working system (the default
    // burst); one log line names the file.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create();
    bool init() override;
    bool init(const std::string& plistFile);
    // What a file read by readParticleProperties asks for, with counts, rates and lifespans
    // clamped to what a screen can show (one log line names the file and what was clamped).
    void applyProperties(const ParticleProperties& properties);

    // -1 runs for ever; the emitter stops when the duration has passed.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void stopSystem();   // the emitter goes off, live particles finish
    void resetSystem();  // starts again from nothing
    bool isActive() const { return active_; }
    double getElapsed() const { return elapsed_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    // The live particles where they are now. Each frame counts their lives down at once (when
    // one dies decides what is emitted next), but moves them only when someone looks: the same
    // steps applied later give the same floats, and most particles die unseen, behind a hidden
    // emitter or between two screenshots.
    const std::vector<Particle>& particles() const {
        catchUp();
        return particles_;
    }

    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setTotalParticles(int n) { totalParticles_ = n; }
    int getTotalParticles() const { return totalParticles_; }
    void setLife(float seconds) { life_ = seconds; }
    // Finished systems stay children unless asked otherwise.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    const std::string& getFile() const { return file_; }

    void onEnter() override;
    const char* typeName() const override { return "Particles"; }

    enum class EmitterMode { Gravity, Radius };
    EmitterMode getEmitterMode() const { return mode_; }
    const std::string& getTextureName() const { return textureName_; }

private:
    // One frame's motion, as the frame saw it: free particles feel the emitter's turn and scale
    // of that frame.
    struct Step {
        float dt = 0.f;
        Vec2 gravity;
        Transform toWorld;
    };
    // Steps not yet applied to every live particle are kept; past this many they are applied
    // anyway, so a long-lived particle nobody looks at keeps no growing record.
    static constexpr std::size_t kMaxPendingSteps = 600;

    void update(float dt);
    void emitOne(const Transform& toWorld);
    bool readFile(const std::string& name);
    void catchUp() const;
    void dropAppliedSteps();
    static void move(Particle& p, const Step& step, EmitterMode mode);

    std::string file_;
    mutable std::vector<Particle> particles_;
    mutable std::deque<Step> steps_;
    mutable std::uint64_t firstStep_ = 0;  // the number of steps_.front()
    std::uint64_t stepCount_ = 0;          // steps taken since the emitter was made
    PositionType positionType_ = PositionType::Free;
    EmitterMode mode_ = EmitterMode::Gravity;
    // The default burst: thirty white dots thrown out all round within a tenth of a second.
    float duration_ = 0.1f;
    std::uint64_t activeFrames_ = 0;
    double elapsed_ = 0.0;
    double emitCounter_ = 0.0;
    bool active_ = true;
    bool autoRemove_ = false;
    float emissionRate_ = 300.f;
    int totalParticles_ = 30;
    float life_ = 1.f;
    float lifeVar_ = 0.25f;
    float speed_ = 60.f;
    float speedVar_ = 20.f;
    float angle_ = 90.f;
    float angleVar_ = 180.f;
    float startSize_ = 8.f;
    float startSizeVar_ = 0.f;
    float endSize_ = 2.f;
    float endSizeVar_ = 0.f;
    Vec2 gravity_;
    Vec2 sourceVar_;
    float startRadius_ = 0.f;
    float startRadiusVar_ = 0.f;
    float endRadius_ = 0.f;
    float endRadiusVar_ = 0.f;
    float rotatePerSecond_ = 0.f;
    float rotatePerSecondVar_ = 0.f;
    Color4F startColor_{1.f, 1.f, 1.f, 1.f};
    Color4F startColorVar_{0.f, 0.f, 0.f, 0.f};
    Color4F endColor_{1.f, 1.f, 1.f, 0.f};
    Color4F endColorVar_{0.f, 0.f, 0.f, 0.f};
    std::string textureName_;
};

}  // namespace engine
