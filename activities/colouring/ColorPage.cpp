// The painting screen: its build, pencils and brush sizes, the eraser and reset icons, and the
// stamping of each finger move into the clipped canvas.
#include "activities/colouring/ColorPage.h"

#include "activities/common/action_cooldown.h"
#include "activities/common/action_shorthands.h"
#include "activities/common/activity_screen.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/analytics.h"
#include "engine/clipping_node.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "services/viewScale.h"

using namespace engine;
using kit::addSpriteAt;
using kit::boxContains;
using kit::play;

namespace {

// Base, stencil, canvas and outline all sit on this point, so paint, cut-out and lines match.
constexpr Vec2 kPagePlace{380.399139f, 616.563354f};
// Takes a layer point to the canvas's own space: its lower-left corner lies at (120, 270).
constexpr Vec2 kStampShift{-120, -270};

// Read both when the bar is first laid out and when placeTopBar puts the buttons back after a
// stroke, so the two can't drift apart.
const kit::TopBarLayout kBar{{52, 972}, {152, 972}, {52, 872}, {52, 772}, {713, 972}};

}  // namespace

Scene* ColorPage::createScene() { return kit::sceneHolding(createAutoreleased<ColorPage>()); }

// Entries without a colour of their own, such as 0 and 13, stay black.
ColorPage::ColorPage() { colourTable.fill(Color3B{0, 0, 0}); }

ColorPage::~ColorPage() {
    stampSprites.clear();
    canvas.reset();
}

// For 'd' and page 3 this gives Zub_colorfill_d_03.png. The zero is fixed text, so page 10 would
// ask for "_010".
std::string ColorPage::pagePicture(char kind, int page) {
    return std::string("Zub_colorfill_") + kind + "_0" + std::to_string(page) + ".png";
}

bool ColorPage::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("ColorPageViewScreen", "ColorPageViewScreenScreen");
    // Without its bar the child would have no way on from the page.
    kit::layTopBar(this, ColorPage_Coin, kBar);
    if (!ColorPage_Coin) return false;
    viewScale(this);
    Velmora::removeVelmoraRewardListener();
    Velmora::hideIconAd();
    pencilsEnabled = true;

    paintBackground = addSpriteAt(this, "Zub_Sub_level_screen_BG.png", {384, 512});
    pageBase = addSpriteAt(this, pagePicture('d', select_scatch), kPagePlace);
    pageMiddle = addSpriteAt(this, pagePicture('m', select_scatch), {384, 512});
    // The stencil uses the same picture as the base, so paint shows only where the page itself has
    // pixels.
    pageStencil = addSpriteAt(this, pagePicture('d', select_scatch), kPagePlace, -1);
    pageClip = ClippingNode::create(pageStencil);
    // With the threshold at 0 the picture's transparent parts cut the paint, rather than its whole
    // rectangle.
    pageClip->setAlphaThreshold(0);
    pageClip->setPosition({0, 0});
    addChild(pageClip);
    const Size& page = pageStencil->getContentSize();
    // The canvas takes its size from the page picture, while kStampShift is a fixed number. A
    // picture of another size, or another kPagePlace, would move the canvas corner and set the
    // paint off from the finger.
    canvas = RenderTexture::create(static_cast<int>(page.width), static_cast<int>(page.height));
    canvas->setPosition(pageStencil->getPosition());
    pageClip->addChild(canvas.get(), 10);
    // Added after the clip, so it draws over the paint and the lines stay visible.
    pageOutline = addSpriteAt(this, pagePicture('f', select_scatch), kPagePlace);

    paletteBack = addSpriteAt(this, "Zub_Colour_panel_Back.png", {398.39917f, 132.507233f});
    paletteList = ui::ScrollView::create();
    paletteList->setDirection(ui::ScrollDirection::Horizontal);
    paletteList->setContentSize({553, 264});
    paletteList->setBounceEnabled(true);
    paletteList->setAnchorPoint({0.5f, 0.5f});
    paletteList->setScale(1);
    paletteList->setPosition({398.39917f, 132.507233f});
    pencilSpacing = 85;
    for (int k = 1; k <= 12; ++k) {
        ui::Button* pencil = ui::Button::create("Zub_color_pencil_0" + std::to_string(k) + ".png");
        pencil->setScale(1);
        pencil->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { OnButtonClick(sender, type); });
        paletteList->addChild(pencil);
        // The tag doubles as the index into colourTable, so pencil pictures and colours must keep
        // the same order.
        pencil->setTag(k);
        // Pencil 1 stands at x 98.947 and pencil 12 at 98.947 + 11 * 85 = 1033.947. The inner
        // width of 13 * 85 = 1105 leaves room after the last one.
        pencil->setPosition({98.947f + static_cast<float>(pencilSpacing * (k - 1)), 84.812f + 10});
        pencilButtons[k] = pencil;
    }
    paletteList->setInnerContainerSize({static_cast<float>(13 * pencilSpacing), 84});
    addChild(paletteList);
    // The list starts at its far end and glides back after 0.5 s, so the whole row passes by. The
    // action runs on the list itself, so the captured pointer is valid whenever it fires.
    paletteList->jumpToRight();
    ui::ScrollView* palette = paletteList;
    paletteList->runAction(
        Sequence::create(kit::pause(0.5f), kit::call([palette] { palette->scrollToLeft(2.0f, false); })));

    paletteFront = addSpriteAt(this, "Zub_Colour_panel_Front.png", {398.39917f, 109.070641f});

    colourTable[1] = {104, 192, 254};
    colourTable[2] = {239, 54, 137};
    colourTable[3] = {40, 73, 219};
    colourTable[4] = {4, 160, 31};
    colourTable[5] = {209, 246, 43};
    colourTable[6] = {255, 66, 29};
    colourTable[7] = {134, 65, 255};
    colourTable[8] = {211, 26, 26};
    colourTable[9] = {255, 241, 12};
    colourTable[10] = {40, 38, 48};
    colourTable[11] = {145, 52, 7};
    colourTable[12] = {241, 101, 30};
    // White, chosen by the eraser icon. No pencil has this tag.
    colourTable[14] = {255, 255, 255};

    eraserIcon = addSpriteAt(this, "Zub_Eraser_button.png", {55.199364f, 182.084702f}, 10);
    resetIcon = addSpriteAt(this, "Zub_Reset_button.png", {56.399372f, 63.098827f}, 10);
    brushPanel = ui::Button::create("Zub_Brush_point_panel.png");
    brushPanel->setPosition({727.198975f, 109.070641f});
    addChild(brushPanel);
    // Entry 0 only fills the gap, as the brush tags start at 1.
    constexpr float brushY[4] = {0, 170.366409f, 100.957977f, 45.972054f};
    for (int t = 1; t <= 3; ++t) {
        ui::Button* brush = ui::Button::create("Zub_Brush_point_" + std::to_string(t) + ".png");
        brush->setPosition({727.198975f, brushY[t]});
        brush->setTag(t);
        brush->setScale(1);
        brush->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); });
        addChild(brush);
        brushButtons[t] = brush;
    }

    // An invisible sprite whose opacity serves as a flag: 255 means no stroke is running, 254
    // means one is and the top bar is parked.
    paintingMarker = addSpriteAt(this, "CloseNormal.png", ParkSpot, 50);
    paintingMarker->setScale(0.7f);
    paintingMarker->setVisible(false);
    paintingMarker->setOpacity(255);

    kit::listenForTouches(this, false, false);
    return true;
}

void ColorPage::placeTopBar() {
    coin_panal* bar = ColorPage_Coin;
    bar->levelButton->setPosition(kBar.level);
    bar->moreGamesButton->setPosition(kBar.moreGames);
    bar->playButton->setPosition(kBar.play);
    bar->youtubeButton->setPosition(kBar.youtube);
    bar->nextButton->setPosition(kBar.next);
}

void ColorPage::OnButtonClick(Ref* sender, ui::TouchEventType type) {
    // Acts on the press, so the colour is set before the finger lifts. pencilsEnabled blocks
    // choices while the list is being scrolled.
    if (!pencilsEnabled || type != ui::TouchEventType::Began) return;
    paletteList->stopAutoScroll();
    selectedColour = static_cast<Node*>(sender)->getTag();
    play("starTouch.mp3");
}

void ColorPage::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    brushButtonTag = static_cast<Node*>(sender)->getTag();
    // The paint sound's cooldown runs on the same node, so a release while it runs is refused.
    if (!kit::ActionCooldown(paintBackground, 1.0f)) return;
    play("starTouch.mp3");
    // Any other tag leaves the size as it was.
    if (brushButtonTag >= 1 && brushButtonTag <= 3) brushSize = brushButtonTag;
}

// The icons are plain sprites, so their taps are found here by box. Returning true keeps the moves
// coming, which painting depends on.
bool ColorPage::onTouchBegan(Touch* touch, Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    if (boxContains(eraserIcon, touchPoint)) {
        play("starTouch.mp3");
        // Erasing is painting in white: it goes through the same stamping and uses the chosen
        // brush size. Only the reset removes paint.
        selectedColour = 14;
    }
    if (boxContains(resetIcon, touchPoint)) {
        play("starTouch.mp3");
        canvas->clear(0, 0, 0, 0);
    }
    return true;
}

void ColorPage::onTouchMoved(Touch* touch, Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    // Both points in the layer's space, so the paint lands under the finger however the banner
    // squeeze has shaped the layer.
    const Vec2 current = touchPoint;
    const Vec2 previous = convertToNodeSpace(touch->getPreviousLocation());
    // Without a chosen colour nothing is painted and the bar stays in place.
    if (selectedColour < 1) return;
    // The first painting move of a stroke parks the buttons out of the finger's way; the change to
    // 254 keeps later moves from doing it again.
    if (paintingMarker->getOpacity() == 255) {
        paintingMarker->setOpacity(254);
        coin_panal* bar = ColorPage_Coin;
        for (Sprite* button : {bar->levelButton, bar->moreGamesButton, bar->playButton, bar->youtubeButton,
                               bar->nextButton})
            button->setPosition(ParkSpot);
    }
    // Moves come far faster than the sound lasts, so it is started at most once every 0.86 s.
    if (kit::ActionCooldown(paintBackground, 0.86f)) play("AR_color_paint.mp3");

    // Begins without clearing, so earlier strokes remain. Each begin needs its end, even when the
    // move was too short to stamp anything.
    canvas->begin();
    const Vec2 back = previous - current;
    const float distance = back.length();
    // A move of one point or less leaves no mark, which also keeps the division by distance below
    // away from zero.
    if (distance > 1) {
        const int n = static_cast<int>(distance);
        stampSprites.clear();
        const char* brush = brushSize == 1   ? "Zub_Brush_point_1_.png"
                            : brushSize == 2 ? "Zub_Brush_point_2_.png"
                            : brushSize == 3 ? "Zub_Brush_point_3_.png"
                                             : "fin_new_Brush1an.png";
        stampSprites.reserve(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) {
            RefPtr<Sprite> stamp(Sprite::create(brush));
            stamp->setColor(colourTable[static_cast<std::size_t>(selectedColour)]);
            stamp->setOpacity(255);
            // The vector holds a reference to each stamp, so they outlive this call and are let go
            // when the next stamping move clears it.
            stampSprites.push_back(stamp);
        }
        for (int j = 0; j < n; ++j) {
            Sprite* stamp = stampSprites[static_cast<std::size_t>(j)].get();
            // Stamps lie one point apart from the finger back towards the previous point. From
            // (310, 500) to (300, 500) there are 10, and j = 3 falls at (303, 500), which is (183,
            // 230) on the canvas.
            stamp->setPosition(current + back * (static_cast<float>(j) / distance) + kStampShift);
            // A random scale from 0.25 to 1.23 roughens the edge of the stroke.
            stamp->setScale(static_cast<float>(Random::rand() % 50) / 50.f + 0.25f);
            canvas->visit(stamp);
        }
    }
    canvas->end();
}

void ColorPage::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    // Only a stroke that really painted has parked the bar, so plain taps leave it alone.
    if (paintingMarker->getOpacity() == 254) {
        paintingMarker->setOpacity(255);
        placeTopBar();
    }
}

// Pencils go off when scrolling begins or goes on, so a drag across the list does not choose a
// colour. ScrollingEnded alone turns them on again; the end of an automatic scroll is only logged.
void ColorPage::scrollEvent(Ref*, ui::ScrollEventType type) {
    switch (type) {
        case ui::ScrollEventType::Scrolling:
            engine::log("ColorPage", "SCROLLING...");
            Button_Off();
            break;
        case ui::ScrollEventType::ContainerMoved:
            engine::log("ColorPage", "CONTAINER_MOVED...");
            break;
        case ui::ScrollEventType::ScrollingBegan:
            engine::log("ColorPage", "SCROLLING_BEGAN...");
            Button_Off();
            break;
        case ui::ScrollEventType::ScrollingEnded:
            engine::log("ColorPage", "SCROLLING_ENDED...");
            Button_On();
            break;
        case ui::ScrollEventType::AutoscrollEnded:
            engine::log("ColorPage", "AUTOSCROLL_ENDED...");
            break;
        default:
            break;
    }
}

// Touch state and pencilsEnabled must change together, because OnButtonClick checks the flag
// separately.
void ColorPage::Button_On() {
    for (int k = 1; k <= 12; ++k) {
        pencilButtons[k]->setTouchEnabled(true);
        pencilButtons[k]->setSwallowTouches(true);
    }
    pencilsEnabled = true;
}

void ColorPage::Button_Off() {
    for (int k = 1; k <= 12; ++k) {
        pencilButtons[k]->setTouchEnabled(false);
        // Touches are no longer swallowed, so they can pass on beyond the pencil.
        pencilButtons[k]->setSwallowTouches(false);
    }
    pencilsEnabled = false;
}

void ColorPage::Tap_Sound() { play("button_touch.mp3"); }

void ColorPage::touch_manage(float) { touchLock = 0; }
