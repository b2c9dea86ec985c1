// A recording analytics client: it sends nothing, it remembers what the game told it so that
// tests and the runner's trace can read it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsCall {
    std::string operation;  // create, start, screen
    std::string screenName;
    std::string screenClass;
    bool operator==(const AnalyticsCall&) const = default;
};

class Analytics {
public:
    // The handles are opaque (on the device, the JNI environment and the host activity).
    static void create(void* env, void* activity);
    static void start();
    static void setCurrentScreen(const std::string& screenName, const std::string& screenClass);

    static bool isCreated();
    static bool isStarted();
    static void* env();
    static void* activity();
    static const std::vector<AnalyticsCall>& calls();  // in order
    static std::vector<AnalyticsCall> screens();       // the screen calls only

    static void setListener(std::function<void(const AnalyticsCall&)> listener);  // kept across reset()
    static void reset();
};

}  // namespace engine
