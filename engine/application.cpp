/*
 * Keeps the current application pointer and the GL attributes in two function-local statics. The
 * attributes belong to no application object, so they can be set before one exists and remain
 * after it is destroyed.
 */
#include "engine/application.h"

namespace engine {
namespace {

Application*& current() {
    static Application* app = nullptr;
    return app;
}

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

Application::Application() { current() = this; }

Application::~Application() {
    if (current() == this) current() = nullptr;
}

Application* Application::getInstance() { return current(); }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return contextAttrs(); }

}  // namespace engine
