/*
 * Returns the engine's shared singletons to a blank state, then points them at one asset folder
 * and one writable folder.
 */
#include "engine/bootstrap.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/frame_services.h"
#include "engine/storage.h"

namespace engine {

void startEngine(const std::string& assets, const std::string& writable) {
    Director::getInstance()->resetForTests();
    auto& files = FileUtils::getInstance();
    files.resetForTests();
    resetFrameServicesForTests();
    // Paths are set only after the resets, which would otherwise forget them.
    files.setSearchPaths({assets});
    files.setWritablePath(writable);
    UserDefault::setStorageDirectory(writable);
    installFrameServices();
}

}  // namespace engine
