// The bridge to Java: static method calls into the host's JVM from any thread, safe against
// missing classes and methods, Java exceptions, null strings and text that is not UTF-8.
#pragma once

#include <jni.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A local reference released when it goes out of scope.
template <class T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(LocalRef&& o) noexcept : env_(o.env_), ref_(std::exchange(o.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& o) noexcept {
        if (this != &o) {
            reset();
            env_ = o.env_;
            ref_ = std::exchange(o.ref_, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() { reset(); }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void reset() {
        if (ref_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

// An argument or answer of a bridged call: the game passes ints and strings; the runner tells
// the stand-ins the game time as a double.
using JavaValue = std::variant<int, double, std::string>;

enum class JavaReturn { Void, Int, String };

// One call as the call log sees it.
struct JavaCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<JavaValue> arguments;
    std::optional<JavaValue> answer;  // the int or text a question answered (null text reads "")
    bool found = false;               // class and method were found and the call was made
    bool threw = false;               // the method threw; the call counts as answered with nothing
};

// A static method found by class, name and signature; found once per JVM and kept, so it
// may be used on any thread.
class StaticMethod {
public:
    // Class names use slashes ("com/sdk/velmora/VelmoraBridge"). A failed lookup clears the
    // Java exception it raised and yields an empty method.
    static StaticMethod find(std::string_view className, std::string_view name, std::string_view signature);

    explicit operator bool() const { return id_ != nullptr; }
    JNIEnv* env() const { return env_; }  // the calling thread's
    jclass cls() const { return cls_; }
    jmethodID id() const { return id_; }

private:
    JNIEnv* env_ = nullptr;
    jclass cls_ = nullptr;  // a global reference the bridge keeps
    jmethodID id_ = nullptr;
};

class Jni {
public:
    // Creates this process's JVM (a process has at most one) with the class path and extra
    // options ("-Dkey=value", ...), or adopts the one already running. False when none could
    // be started: the game then runs as on a host without the Java methods.
    static bool startJvm(const std::string& classPath, const std::vector<std::string>& options = {});
    // For a host that already runs a JVM. Classes are then found through classLoader, or,
    // when it is null, through the calling thread's context class loader. The first JVM set
    // stays for the life of the process; false for any later one.
    static bool setJavaVM(JavaVM* vm, jobject classLoader = nullptr);
    static bool available();

    // The calling thread's environment, attaching the thread if needed (it is detached when
    // the thread ends); null without a JVM.
    static JNIEnv* env();
    // Through the class loader captured at start, so it works on any thread; null when missing.
    static LocalRef<jclass> findClass(std::string_view className);

    // Invalid UTF-8 becomes U+FFFD; embedded NULs and characters beyond U+FFFF pass through.
    static LocalRef<jstring> newString(JNIEnv* env, std::string_view utf8);
    // Null reads as empty text.
    static std::string toString(JNIEnv* env, jstring text);

    // A static call that only happens when the method is found and the arguments fit its
    // signature. The answer is empty when the call was not made or the method threw; no Java
    // exception is left pending either way.
    static std::optional<JavaValue> callStatic(JavaReturn returns, std::string_view className,
                                               std::string_view method, std::string_view signature,
                                               std::vector<JavaValue> arguments);

    template <class... Args>
    static bool callStaticVoid(std::string_view cls, std::string_view method, std::string_view sig, Args&&... args) {
        return callStatic(JavaReturn::Void, cls, method, sig, {JavaValue(std::forward<Args>(args))...}).has_value();
    }
    template <class... Args>
    static std::optional<int> callStaticInt(std::string_view cls, std::string_view method, std::string_view sig, Args&&... args) {
        auto v = callStatic(JavaReturn::Int, cls, method, sig, {JavaValue(std::forward<Args>(args))...});
        if (!v) return std::nullopt;
        return std::get<int>(*v);
    }
    template <class... Args>
    static std::optional<std::string> callStaticString(std::string_view cls, std::string_view method, std::string_view sig, Args&&... args) {
        auto v = callStatic(JavaReturn::String, cls, method, sig, {JavaValue(std::forward<Args>(args))...});
        if (!v) return std::nullopt;
        return std::get<std::string>(std::move(*v));
    }

    // Sees every bridged call, found or not; called on the calling thread, so it must be
    // safe to call from several threads when the game calls from several.
    static void setCallLog(std::function<void(const JavaCall&)> log);

    // Test hook: lookups of class `from` go to class `to` (for example one that does not exist).
    static void redirectClass(std::string from, std::string to);
    static void clearRedirects();
};

}  // namespace engine
