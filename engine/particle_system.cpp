// Emitters read from Apple property lists; particles are thrown once per frame on the engine's
// random source, so a run with the same seed throws the same particles.
#include "engine/particle_system.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>

namespace engine {

namespace {

// Uniform in [-1, 1].
float spread() { return static_cast<float>(Random::rand() / 2147483647.0 * 2.0 - 1.0); }

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Color4F varied(const Color4F& base, const Color4F& var) {
    // Drawn in a fixed order (r, g, b, a) so the stream of draws never depends on the compiler.
    const float r = clamp01(base.r + var.r * spread());
    const float g = clamp01(base.g + var.g * spread());
    const float b = clamp01(base.b + var.b * spread());
    const float a = clamp01(base.a + var.a * spread());
    return {r, g, b, a};
}

Vec2 linear(const Transform& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

bool parseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    if (end == text) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
}

}  // namespace

bool readParticleProperties(std::string_view text, ParticleProperties& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return false;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) return false;
        const std::string type = value.name();
        const std::string name = key.text().as_string();
        if (type == "real" || type == "integer") {
            double v = 0;
            if (!parseNumber(value.text().as_string(), v)) return false;
            // NaN and the infinities mean nothing a particle can do: the key's default stands.
            if (std::isfinite(v)) out.numbers[name] = v;
        } else if (type == "true" || type == "false") {
            out.numbers[name] = type == "true" ? 1.0 : 0.0;
        } else if (type == "string") {
            out.strings[name] = value.text().as_string();
        }
        // Other values (an embedded texture's data) are not used.
    }
    // A dictionary without a particle count describes no emitter.
    return out.numbers.count("maxParticles") != 0;
}

namespace {

// Far beyond any emitter a screen shows; a file asking more would only exhaust the memory.
constexpr double kMaxParticles = 10000;
constexpr double kMaxLifespan = 3600;

using PropertyList = ParticleProperties;

Color4F colorFrom(const PropertyList& plist, const std::string& prefix) {
    return {plist.real(prefix + "Red"), plist.real(prefix + "Green"), plist.real(prefix + "Blue"),
            plist.real(prefix + "Alpha")};
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystemQuad>(plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::create() { return createAutoreleased<ParticleSystemQuad>(); }

bool ParticleSystemQuad::init() { return Node::init(); }

bool ParticleSystemQuad::init(const std::string& plistFile) {
    if (!init()) return false;
    file_ = plistFile;
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (path.empty())
        log("particles", "missing particle file %s, drawn as the default burst", plistFile.c_str());
    else if (!readFile(plistFile))
        log("particles", "unreadable particle file %s, drawn as the default burst", plistFile.c_str());
    return true;
}

// Read by its name: the path found is relative when the asset directory is, and looking that
// path up in the asset directory again would miss.
bool ParticleSystemQuad::readFile(const std::string& name) {
    PropertyList p;
    if (!readParticleProperties(FileUtils::getInstance().getStringFromFile(name), p)) return false;
    applyProperties(p);
    return true;
}

void ParticleSystemQuad::applyProperties(const ParticleProperties& p) {
    std::string clamped;
    const auto bounded = [&](const char* key, double lo, double hi) {
        const double v = p.number(key);
        if (v >= lo && v <= hi) return v;
        clamped += std::string(clamped.empty() ? "" : ", ") + key;
        return std::clamp(v, lo, hi);
    };
    duration_ = p.real("duration");
    totalParticles_ = static_cast<int>(bounded("maxParticles", 0, kMaxParticles));
    life_ = static_cast<float>(bounded("particleLifespan", 0, kMaxLifespan));
    lifeVar_ = static_cast<float>(bounded("particleLifespanVariance", -kMaxLifespan, kMaxLifespan));
    if (!clamped.empty() && Log::instance().firstMention("particles clamped", file_))
        log("particles", "%s: %s clamped to what a screen can show", file_.c_str(), clamped.c_str());
    // A life of nothing emits the whole count in one frame; a rate never exceeds that.
    emissionRate_ = life_ > 0 ? std::min(static_cast<float>(totalParticles_) / life_, totalParticles_ * 60.f)
                              : static_cast<float>(totalParticles_) * 60.f;
    angle_ = p.real("angle");
    angleVar_ = p.real("angleVariance");
    startSize_ = p.real("startParticleSize");
    startSizeVar_ = p.real("startParticleSizeVariance");
    endSize_ = p.real("finishParticleSize");
    endSizeVar_ = p.real("finishParticleSizeVariance");
    startColor_ = colorFrom(p, "startColor");
    startColorVar_ = colorFrom(p, "startColorVariance");
    endColor_ = colorFrom(p, "finishColor");
    endColorVar_ = colorFrom(p, "finishColorVariance");
    sourceVar_ = {p.real("sourcePositionVariancex"), p.real("sourcePositionVariancey")};

    // Compared as read: a number of any size may stand in a file, and converting it could not.
    mode_ = std::trunc(p.number("emitterType")) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    gravity_ = {p.real("gravityx"), p.real("gravityy")};
    speed_ = p.real("speed");
    speedVar_ = p.real("speedVariance");
    startRadius_ = p.real("maxRadius");
    startRadiusVar_ = p.real("maxRadiusVariance");
    endRadius_ = p.real("minRadius");
    endRadiusVar_ = p.real("minRadiusVariance");
    rotatePerSecond_ = p.real("rotatePerSecond");
    rotatePerSecondVar_ = p.real("rotatePerSecondVariance");

    const double positionType = std::trunc(p.number("positionType"));
    positionType_ = positionType == 1 ? PositionType::Relative
                    : positionType == 2 ? PositionType::Grouped
                                        : PositionType::Free;
    if (auto it = p.strings.find("textureFileName"); it != p.strings.end()) textureName_ = it->second;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { update(dt); }, "particles");
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0;
}

void ParticleSystemQuad::resetSystem() {
    active_ = true;
    activeFrames_ = 0;
    elapsed_ = 0.0;
    emitCounter_ = 0.0;
    particles_.clear();
    steps_.clear();
    firstStep_ = stepCount_;
}

void ParticleSystemQuad::emitOne(const Transform& toWorld) {
    Particle p;
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * spread());
    const Vec2 spawn{sourceVar_.x * spread(), sourceVar_.y * spread()};
    const Color4F start = varied(startColor_, startColorVar_);
    const Color4F end = varied(endColor_, endColorVar_);
    const float startSize = std::max(0.f, startSize_ + startSizeVar_ * spread());
    // A finishing size of -1 keeps the starting size, as the files mean it.
    const float endSize = endSize_ == -1.f ? startSize : std::max(0.f, endSize_ + endSizeVar_ * spread());
    const float angle = static_cast<float>(toRadians(angle_ + angleVar_ * spread()));

    p.color = start;
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.f;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    if (mode_ == EmitterMode::Gravity) {
        const float speed = speed_ + speedVar_ * spread();
        const Vec2 velocity{std::cos(angle) * speed, std::sin(angle) * speed};
        p.position = toWorld.apply(spawn);
        p.velocity = linear(toWorld, velocity);
    } else {
        const float startRadius = startRadius_ + startRadiusVar_ * spread();
        const float endRadius = endRadius_ + endRadiusVar_ * spread();
        p.origin = toWorld.apply(spawn);
        p.angle = angle;
        p.degreesPerSecond = static_cast<float>(toRadians(rotatePerSecond_ + rotatePerSecondVar_ * spread()));
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.position = p.origin + linear(toWorld, {-std::cos(angle) * startRadius, -std::sin(angle) * startRadius});
    }
    // Thrown this frame, it first moves in this frame's step.
    p.movedUntil = stepCount_;
    particles_.push_back(p);
}

void ParticleSystemQuad::move(Particle& p, const Step& step, EmitterMode mode) {
    const float dt = step.dt;
    if (mode == EmitterMode::Gravity) {
        p.velocity += step.gravity * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.position = p.origin + linear(step.toWorld, {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius});
    }
    p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
               clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
}

void ParticleSystemQuad::catchUp() const {
    for (Particle& p : particles_) {
        for (std::uint64_t n = p.movedUntil; n < stepCount_; ++n) move(p, steps_[n - firstStep_], mode_);
        p.movedUntil = stepCount_;
    }
    steps_.clear();
    firstStep_ = stepCount_;
}

void ParticleSystemQuad::dropAppliedSteps() {
    std::uint64_t oldest = stepCount_;
    for (const Particle& p : particles_) oldest = std::min(oldest, p.movedUntil);
    for (; firstStep_ < oldest && !steps_.empty(); ++firstStep_) steps_.pop_front();
    if (steps_.size() > kMaxPendingSteps) catchUp();
}

void ParticleSystemQuad::update(float dt) {
    // Free particles are thrown, and then feel, the emitter's present turn and scale. Nothing in
    // this update moves the emitter, so one transform serves the whole frame; it is worked out
    // only when a particle needs it (most emitters of a frame hold none).
    std::optional<Transform> toWorld;
    const auto emitterToWorld = [this, &toWorld]() -> const Transform& {
        if (!toWorld)
            toWorld = positionType_ == PositionType::Free ? getNodeToWorldTransform() : Transform::identity();
        return *toWorld;
    };
    if (active_ && emissionRate_ > 0) {
        const double rate = 1.0 / emissionRate_;
        if (particles_.size() < static_cast<std::size_t>(std::max(totalParticles_, 0))) emitCounter_ += dt;
        // The tolerance keeps a rate that divides the frame exactly from losing a particle to rounding.
        while (particles_.size() < static_cast<std::size_t>(std::max(totalParticles_, 0)) &&
               emitCounter_ + 1e-9 >= rate) {
            emitOne(emitterToWorld());
            emitCounter_ -= rate;
        }
    }
    if (active_) {
        ++activeFrames_;
        elapsed_ = static_cast<double>(activeFrames_) * Director::kFrameSeconds;
        if (duration_ >= 0 && elapsed_ + 1e-6 >= duration_) stopSystem();
    }

    ++stepCount_;
    // A particle that dies in this step does not move in it.
    for (Particle& p : particles_) p.timeToLive -= dt;
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    if (particles_.empty()) {
        // No particle is left to take this step or any before it.
        steps_.clear();
        firstStep_ = stepCount_;
    } else {
        const Transform& t = emitterToWorld();
        steps_.push_back({dt, linear(t, gravity_), t});
        dropAppliedSteps();
    }

    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        // Kept alive to the end of the frame: this runs inside the node's own timer.
        retain();
        autorelease();
        removeFromParent();
    }
}

}  // namespace engine
