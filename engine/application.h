// The application base the game derives from: the engine calls its launch, background and
// foreground handlers. The frame loop belongs to the director, not to this class.
#pragma once

namespace engine {

struct GLContextAttrs {
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int multisamplingCount = 0;
};

class Application {
public:
    // The newest application registers itself; destroying an older one leaves it registered.
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    static Application* getInstance();  // null when none exists

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Sets the attributes for every view created afterwards; the base sets none.
    virtual void initGLContextAttrs() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace engine
