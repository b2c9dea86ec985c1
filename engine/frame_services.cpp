#include "engine/frame_services.h"

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/catalog.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/storage.h"

#include <optional>
#include <string>

namespace engine {

namespace {

std::optional<double> soundDuration(const std::string& file) {
    if (file.empty()) return std::nullopt;
    if (const SoundInfo* info = Catalog::shared().findSound(file)) return info->seconds;
    // A sound file without a catalogue entry still plays, for a second.
    if (FileUtils::getInstance().isFileExist(file)) return 1.0;
    if (Log::instance().firstMention("audio", file)) log("audio", "missing sound %s, not played", file.c_str());
    return std::nullopt;
}

}  // namespace

void installFrameServices() {
    setSoundLookup(soundDuration);
    auto* director = Director::getInstance();
    // Audio advances with the frame; settings changed in a frame are on disk when it ends.
    director->addFrameEndHook([] { updateAudio(Director::kFrameSeconds); });
    director->addFrameEndHook([] { UserDefault::getInstance()->writeIfChanged(); });
}

void resetFrameServicesForTests() {
    resetAudio();
    Random::reset();
    Analytics::reset();
    UserDefault::reset();
}

}  // namespace engine
