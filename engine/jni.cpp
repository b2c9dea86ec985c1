#include "engine/jni.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_8;

struct Bridge {
    std::atomic<JavaVM*> vm{nullptr};
    // Written once, before `vm` is published; read without a lock afterwards.
    jobject loader = nullptr;  // global reference
    jmethodID loadClass = nullptr;

    std::mutex mutex;  // guards the fields below and the publication of the JVM
    std::atomic<bool> hasRedirects{false};
    std::map<std::string, std::string, std::less<>> redirects;
    std::shared_ptr<const std::function<void(const JavaCall&)>> log;
    std::atomic<bool> hasLog{false};

    // Every static method found, by class (after redirection), name and signature, with a
    // global reference to its class: a JVM loads a class once, so both stay valid for its life,
    // and a bridged call costs the call alone, not a class loader round trip and a method search.
    std::mutex methodsMutex;
    std::unordered_map<std::string, std::pair<jclass, jmethodID>> methods;
};

Bridge& bridge() {
    static Bridge b;
    return b;
}

// Detaches, when the thread ends, a thread that the bridge attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Appends the UTF-16 form of UTF-8 text; every maximal ill-formed subpart becomes one U+FFFD.
void appendUtf16(std::u16string& out, std::string_view in) {
    std::size_t i = 0;
    const std::size_t n = in.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;  // overlong
            if (b == 0xED) hi = 0x9F;  // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;  // overlong
            if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j < len && i + j < n; ++j) {
            const auto c = static_cast<unsigned char>(in[i + j]);
            if (c < lo || c > hi) break;
            lo = 0x80;
            hi = 0xBF;
            cp = (cp << 6) | (c & 0x3F);
        }
        i += j;
        if (j < len) {
            out.push_back(u'\uFFFD');
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Unpaired surrogates, which Java strings may hold, become U+FFFD.
std::string utf8FromUtf16(const std::u16string& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

// Takes the next type of a method signature from `sig`, or an empty view when malformed.
std::string_view nextType(std::string_view& sig) {
    std::size_t len = 0;
    while (len < sig.size() && sig[len] == '[') ++len;
    if (len >= sig.size()) return {};
    if (sig[len] == 'L') {
        auto end = sig.find(';', len);
        if (end == std::string_view::npos) return {};
        len = end + 1;
    } else {
        ++len;
    }
    auto type = sig.substr(0, len);
    sig.remove_prefix(len);
    return type;
}

// JNI takes member names and signatures as modified UTF-8 ending at a NUL; the game's are
// plain ASCII, and anything else is refused rather than handed over malformed.
bool plainName(std::string_view text) {
    for (char c : text) {
        if (c <= ' ' || c > '~') return false;
    }
    return !text.empty();
}

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Calling a method with arguments of other types than its signature names is undefined
// behaviour in JNI, so a call goes ahead only when they agree.
bool signatureFits(std::string_view sig, JavaReturn returns, const std::vector<JavaValue>& args) {
    if (sig.empty() || sig.front() != '(') return false;
    sig.remove_prefix(1);
    for (const auto& a : args) {
        auto type = nextType(sig);
        std::string_view expected = std::holds_alternative<int>(a) ? "I" : std::holds_alternative<double>(a) ? "D" : kStringType;
        if (type != expected) return false;
    }
    if (sig.empty() || sig.front() != ')') return false;
    sig.remove_prefix(1);
    switch (returns) {
        case JavaReturn::Void: return sig == "V";
        case JavaReturn::Int: return sig == "I";
        case JavaReturn::String: return sig == kStringType;
    }
    return false;
}

jobject callStaticObject(JNIEnv* env, const char* cls, const char* name, const char* sig) {
    LocalRef<jclass> c(env, env->FindClass(cls));
    jmethodID m = c ? env->GetStaticMethodID(c.get(), name, sig) : nullptr;
    jobject result = m ? env->CallStaticObjectMethod(c.get(), m) : nullptr;
    clearException(env);
    return result;
}

// The thread's context class loader, else the system class loader: the one that sees the
// application's classes when the JVM was started with a class path.
LocalRef<jobject> defaultLoader(JNIEnv* env) {
    LocalRef<jobject> thread(env, callStaticObject(env, "java/lang/Thread", "currentThread", "()Ljava/lang/Thread;"));
    if (thread) {
        LocalRef<jclass> threadClass(env, env->GetObjectClass(thread.get()));
        jmethodID context = env->GetMethodID(threadClass.get(), "getContextClassLoader", "()Ljava/lang/ClassLoader;");
        LocalRef<jobject> loader(env, context ? env->CallObjectMethod(thread.get(), context) : nullptr);
        clearException(env);
        if (loader) return loader;
    }
    return {env, callStaticObject(env, "java/lang/ClassLoader", "getSystemClassLoader", "()Ljava/lang/ClassLoader;")};
}

// Keeps the class loader and its loadClass method, so that threads attached later, which
// FindClass would search with the boot loader on some hosts, still see the game's classes.
bool captureLoader(JNIEnv* env, jobject loader, Bridge& b) {
    LocalRef<jobject> fallback;
    if (!loader) {
        fallback = defaultLoader(env);
        loader = fallback.get();
    }
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    jmethodID loadClass = loaderClass ? env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    clearException(env);
    if (!loader || !loadClass) return false;
    b.loader = env->NewGlobalRef(loader);
    b.loadClass = loadClass;
    return b.loader != nullptr;
}

std::string redirected(Bridge& b, std::string_view name) {
    if (b.hasRedirects.load(std::memory_order_acquire)) {
        std::lock_guard lock(b.mutex);
        if (auto it = b.redirects.find(name); it != b.redirects.end()) return it->second;
    }
    return std::string(name);
}

}  // namespace

bool Jni::setJavaVM(JavaVM* vm, jobject classLoader) {
    auto& b = bridge();
    std::lock_guard lock(b.mutex);
    if (JavaVM* current = b.vm.load()) return current == vm;
    if (!vm) return false;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return false;
    if (!captureLoader(env, classLoader, b)) return false;
    b.vm.store(vm, std::memory_order_release);
    return true;
}

bool Jni::startJvm(const std::string& classPath, const std::vector<std::string>& options) {
    if (available()) return true;
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) return setJavaVM(vm);

    // -Xrs leaves SIGINT, SIGTERM and SIGQUIT to the embedding program; native access lets
    // classes on the class path load the game library without a warning on newer JDKs.
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath, "-Xrs", "-XX:-UsePerfData",
                                      "--enable-native-access=ALL-UNNAMED"};
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> jvmOptions;
    for (auto& t : texts) jvmOptions.push_back({t.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = kJniVersion;
    args.nOptions = static_cast<jint>(jvmOptions.size());
    args.options = jvmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return false;
    return setJavaVM(vm);
}

bool Jni::available() { return bridge().vm.load(std::memory_order_acquire) != nullptr; }

JNIEnv* Jni::env() {
    JavaVM* vm = bridge().vm.load(std::memory_order_acquire);
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{kJniVersion, nullptr, nullptr};
    // A daemon thread: the JVM never waits for a game thread at its end.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    attachedThread.vm = vm;
    return env;
}

LocalRef<jclass> Jni::findClass(std::string_view className) {
    JNIEnv* e = env();
    if (!e) return {};
    auto& b = bridge();
    std::string dotted = redirected(b, className);
    for (auto& c : dotted) {
        if (c == '/') c = '.';
    }
    auto name = newString(e, dotted);
    if (!name) return {};
    LocalRef<jclass> cls(e, static_cast<jclass>(e->CallObjectMethod(b.loader, b.loadClass, name.get())));
    if (clearException(e)) return {};
    return cls;
}

LocalRef<jstring> Jni::newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return {};
    std::u16string units;
    units.reserve(utf8.size());
    appendUtf16(units, utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env)) return {};
    return {env, s};
}

std::string Jni::toString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    if (clearException(env)) return {};
    return utf8FromUtf16(units);
}

StaticMethod StaticMethod::find(std::string_view className, std::string_view name, std::string_view signature) {
    StaticMethod m;
    m.env_ = Jni::env();
    if (!m.env_) return m;
    if (!plainName(name) || !plainName(signature)) return m;
    auto& b = bridge();
    // Name and signature hold no blank, so the key is unambiguous; a redirect made later gives
    // another key, so it takes effect at once. Lookups that fail are not kept: they are rare,
    // and each must still clear the Java exception it raises.
    std::string key(name);
    key += ' ';
    key += signature;
    key += ' ';
    key += redirected(b, className);
    {
        const std::lock_guard lock(b.methodsMutex);
        if (auto it = b.methods.find(key); it != b.methods.end()) {
            m.cls_ = it->second.first;
            m.id_ = it->second.second;
            return m;
        }
    }
    LocalRef<jclass> cls = Jni::findClass(className);
    if (!cls) return m;
    jmethodID id = m.env_->GetStaticMethodID(cls.get(), std::string(name).c_str(), std::string(signature).c_str());
    if (clearException(m.env_) || !id) return m;
    auto global = static_cast<jclass>(m.env_->NewGlobalRef(cls.get()));
    if (!global) return m;
    const std::lock_guard lock(b.methodsMutex);
    auto [it, added] = b.methods.try_emplace(std::move(key), global, id);
    if (!added) m.env_->DeleteGlobalRef(global);  // another thread found it first
    m.cls_ = it->second.first;
    m.id_ = it->second.second;
    return m;
}

std::optional<JavaValue> Jni::callStatic(JavaReturn returns, std::string_view className, std::string_view method,
                                         std::string_view signature, std::vector<JavaValue> arguments) {
    std::optional<JavaValue> answer;
    bool found = false, threw = false;
    StaticMethod m;
    if (signatureFits(signature, returns, arguments)) m = StaticMethod::find(className, method, signature);
    if (m) {
        JNIEnv* env = m.env();
        std::vector<LocalRef<jstring>> strings;
        std::vector<jvalue> values(arguments.size());
        bool ready = true;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (auto* n = std::get_if<int>(&arguments[i])) {
                values[i].i = *n;
            } else if (auto* d = std::get_if<double>(&arguments[i])) {
                values[i].d = *d;
            } else {
                strings.push_back(newString(env, std::get<std::string>(arguments[i])));
                values[i].l = strings.back().get();
                ready = ready && strings.back();
            }
        }
        if (ready) {
            found = true;
            switch (returns) {
                case JavaReturn::Void:
                    env->CallStaticVoidMethodA(m.cls(), m.id(), values.data());
                    answer = JavaValue{};
                    break;
                case JavaReturn::Int:
                    answer = static_cast<int>(env->CallStaticIntMethodA(m.cls(), m.id(), values.data()));
                    break;
                case JavaReturn::String: {
                    LocalRef<jstring> s(env, static_cast<jstring>(env->CallStaticObjectMethodA(m.cls(), m.id(), values.data())));
                    if (!env->ExceptionCheck()) answer = toString(env, s.get());
                    break;
                }
            }
            threw = clearException(env);
            if (threw) answer.reset();
        }
    }

    auto& b = bridge();
    if (b.hasLog.load(std::memory_order_acquire)) {
        std::shared_ptr<const std::function<void(const JavaCall&)>> log;
        {
            std::lock_guard lock(b.mutex);
            log = b.log;
        }
        if (log) {
            JavaCall call{std::string(className), std::string(method), std::string(signature), std::move(arguments),
                          returns == JavaReturn::Void ? std::nullopt : answer, found, threw};
            (*log)(call);
        }
    }
    return answer;
}

void Jni::setCallLog(std::function<void(const JavaCall&)> log) {
    auto& b = bridge();
    std::lock_guard lock(b.mutex);
    b.log = log ? std::make_shared<const std::function<void(const JavaCall&)>>(std::move(log)) : nullptr;
    b.hasLog.store(b.log != nullptr, std::memory_order_release);
}

void Jni::redirectClass(std::string from, std::string to) {
    auto& b = bridge();
    std::lock_guard lock(b.mutex);
    b.redirects[std::move(from)] = std::move(to);
    b.hasRedirects.store(true, std::memory_order_release);
}

void Jni::clearRedirects() {
    auto& b = bridge();
    std::lock_guard lock(b.mutex);
    b.redirects.clear();
    b.hasRedirects.store(false, std::memory_order_release);
}

}  // namespace engine
