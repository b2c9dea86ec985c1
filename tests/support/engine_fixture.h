// The engine test fixture: a fresh director and stores per test, a virtual clock advanced
// frame by frame, touches at design points, and node lookups by picture or tag.
#pragma once

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const { return engine::Director::getInstance(); }
    engine::GLView* view() const { return director()->getOpenGLView(); }
    engine::Scene* scene() const { return director()->getRunningScene(); }
    const std::string& writableDir() const { return writable_; }

    void runScene(engine::Scene* scene);
    void step(int frames = 1);
    void advance(double seconds);  // rounded to whole frames

    // Each queues one touch and runs the frame that delivers it.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);
    void tap(float x, float y, int id = 0);  // down and up one frame apart
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 10, int id = 0);

    // Searches the running scene for sprites showing the picture and buttons drawn from it,
    // front-most first, visible nodes before hidden ones.
    engine::Node* findByPicture(const std::string& picture) const;
    std::vector<engine::Node*> findAll(const std::string& picture) const;
    std::vector<engine::Node*> findAll(const std::function<bool(engine::Node*)>& match) const;
    // The scene itself, else its first child of that tag in adding order, else deeper down.
    engine::Node* findByTag(int tag) const;

    static bool visibleInTree(const engine::Node* node);

private:
    std::string writable_;
};
