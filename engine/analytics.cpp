/*
 * Keeps one process-wide Client holding the flags, the two opaque handles and the call history,
 * and appends an entry for create, start and setCurrentScreen. Each of these goes through record,
 * which stores the call and then tells the listener if one is set.
 */
#include "engine/analytics.h"

namespace engine {
namespace {

struct Client {
    bool created = false;
    bool started = false;
    void* env = nullptr;
    void* activity = nullptr;
    std::vector<AnalyticsCall> calls;
};

Client& client() {
    static Client c;
    return c;
}

// Held apart from Client because reset replaces the whole Client, and the listener has to outlive
// that.
std::function<void(const AnalyticsCall&)>& listener() {
    static std::function<void(const AnalyticsCall&)> l;
    return l;
}

void record(AnalyticsCall call) {
    client().calls.push_back(std::move(call));
    if (listener()) listener()(client().calls.back());
}

}  // namespace

void Analytics::create(void* env, void* activity) {
    // State is set before record runs, so a listener asking isCreated or env already gets the new
    // values.
    client().created = true;
    client().env = env;
    client().activity = activity;
    record({"create", "", ""});
}

void Analytics::start() {
    client().started = true;
    record({"start", "", ""});
}

void Analytics::setCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    record({"screen", screenName, screenClass});
}

bool Analytics::isCreated() { return client().created; }
bool Analytics::isStarted() { return client().started; }
void* Analytics::env() { return client().env; }
void* Analytics::activity() { return client().activity; }
const std::vector<AnalyticsCall>& Analytics::calls() { return client().calls; }

std::vector<AnalyticsCall> Analytics::screens() {
    std::vector<AnalyticsCall> out;
    for (const auto& c : client().calls)
        if (c.operation == "screen") out.push_back(c);
    return out;
}

void Analytics::setListener(std::function<void(const AnalyticsCall&)> l) { listener() = std::move(l); }

void Analytics::reset() { client() = Client{}; }

}  // namespace engine
