// What the widget tests stand their widgets on: a fresh director per table case, and a layer
// behind the widgets that takes and counts every touch no widget took.
#pragma once

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/layer.h"
#include "engine/view.h"

inline void restartDirector() {
    auto* director = engine::Director::getInstance();
    director->resetForTests();
    director->setOpenGLView(engine::GLView::create("Fenwyth"));
}

inline engine::Layer* countingLayer(int& touches) {
    engine::Layer* layer = engine::Layer::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&touches](engine::Touch*, engine::Event*) {
        ++touches;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}
