// Nail painting: dots laid into a clipping stencil per nail under the brush tip, twelve probes
// that measure the coverage, and the snapshot that keeps an earlier colour when a new one is taken.
#include "activities/nailsalon/Nail_Salon.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/picture_names.h"
#include "app/GameGlobals.h"
#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/textures.h"
#include "services/Hand_Indication.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"

#include <cmath>
#include <string>

using namespace engine;
using kit::boxContains;
using kit::boxesOverlap;
using kit::call;

namespace {

// Paints four nails by uncovering a ready-coloured picture through a stencil that grows under the
// brush. Picking a polish first captures the scene into a file, then 0.1 seconds later
// NailColourSet loads the new colour and empties the stencils while Set_Draw_Pic puts the capture
// on the overlay. NailPolishMethod draws the dots, remembers the last colour per nail and counts
// probes until the done button appears. finishNails finally turns the remembered colours into
// whole nail pictures.
constexpr Vec2 kTipOffset{3, 66};

std::string nailPicture(int nail, int polish) { return kit::numbered("Nail_Shape_%d_%d_mirsa.png", nail, polish); }

bool iconAdShows() { return Velmora::isIconADLoaded() && Velmora::getBannerHeight() > 20; }

}  // namespace

bool Nail_Salon::pickPolish() {
    for (int i = 1; i <= 10; ++i) {
        Sprite* thumb = polishThumbs[i];
        // Full opacity marks a thumb that may be taken: the one in hand carries Picked, and
        // NextBtnCall keeps thumbs at 250 until they have landed.
        if (!boxContains(thumb, touchPoint) || thumb->getOpacity() != 255) continue;
        TouchLock = 1;
        StepState = 12;
        kit::play("touch_.mp3");
        hideHand();
        chosenPolish = i;
        if (polishBadges[i]->isVisible()) {
            // The colour is not taken: this touch paints, records and counts nothing.
            lockedPolishInHand = true;
            unlockForPolish = true;
            openUnlockPopup();
            return true;
        }
        lockedPolishInHand = false;
        // The capture has to come before NailColourSet, which clears the strokes it is meant to
        // keep.
        Visit_Nail();
        thumb->setOpacity(OpacityState::Picked);
        polishBrush->setTexture(kit::numbered("Nailpolish_%d_mirsa.png", i));
        polishBrush->setPosition(thumb->getPosition());
        polishBrush->setVisible(true);
        toolHome = thumb->getPosition();
        scheduleOnce(&Nail_Salon::NailColourSet, 0.1f);
        return false;
    }
    return false;
}

void Nail_Salon::NailPolishMethod() {
    if (lockedPolishInHand) return;
    polishBrush->setPosition(touchPoint);
    toolHitBox->setPosition(touchPoint + kTipOffset);
    for (int k = 1; k <= 4; ++k) {
        if (!boxesOverlap(toolHitBox, nailColourSprite[k])) continue;
        nailColour[k] = chosenPolish;
        const Vec2 back = paintPrevPoint - paintPoint;
        const float d = std::hypot(back.x, back.y);
        // Touch moves arrive in jumps, so dots fill the gap one unit apart, from the new point
        // back towards the previous one. A move from (100, 200) to (103, 204) gives d = 5 and five
        // dots, the second at (102.4, 203.2) before the tip offset.
        if (d > 0)
            for (int m = 0; m < d; ++m)
                nailStencil[k]->drawDot(paintPoint + back * (static_cast<float>(m) / d) + kTipOffset, 20,
                                        Color4F{1, 1, 1, 1});
        for (int p = 1; p <= 12; ++p) {
            if (!boxesOverlap(paintProbes[p], toolHitBox) || paintProbes[p]->getOpacity() != 255) continue;
            // 250 marks the probe as counted, so passing over it again adds nothing.
            paintProbes[p]->setOpacity(250);
            ++stageCounter;
        }
        if (stageCounter == 12) {
            // Leaving 12 keeps this branch from running again on later moves; the count must start
            // painting at 0 for twelve probes to reach it.
            stageCounter = 1000;
            if (doneStage == 0) {
                doneStage = 1;
                doneButton->setPosition(710, 233);
                doneButton->setVisible(true);
            }
        }
    }
}

void Nail_Salon::Visit_Nail() {
    // The path is the same for each capture, so cached textures are dropped to have the new file
    // read.
    TextureCache::getInstance()->removeAllTextures();
    const float scaleY = getScaleY();
    // The stencil buffer is needed because the nails are drawn through clipping nodes.
    snapshotTexture = RenderTexture::create(768, 1024, RenderTexture::Format::RGBA8888,
                                            RenderTexture::DepthStencil::Depth24Stencil8);
    snapshotTexture->setPosition(384, 512);
    snapshotTexture->begin();
    setScaleY(1);

    Node* hidden[] = {background, backgroundTop, pawBase, paw, polishPanel, toolHitBox, polishBrush};
    for (Node* node : hidden) node->setVisible(false);
    for (int i = 1; i <= 10; ++i) polishThumbs[i]->setVisible(false);
    coin_panal* bar = coin_Nail_Salon;
    if (bar) {
        if (iconAdShows()) bar->iconAdFrame->setVisible(false);
        bar->levelButton->setVisible(false);
        bar->moreGamesButton->setVisible(false);
    }

    // paintOverlay is not among the hidden nodes, so while visible its picture is captured too and
    // older colours carry over to the next snapshot.
    snapshotTexture->visit(this);

    for (Node* node : {background, backgroundTop, pawBase, polishBrush, polishPanel}) node->setVisible(true);
    for (int i = 1; i <= 10; ++i) polishThumbs[i]->setVisible(true);
    if (bar) {
        bar->iconAdFrame->setVisible(iconAdShows());
        bar->levelButton->setVisible(true);
        bar->moreGamesButton->setVisible(true);
    }
    snapshotTexture->end();
    setScaleY(scaleY);

    snapshotPath = FileUtils::getInstance().getWritablePath() + kSnapshotName;
    snapshotSaved = snapshotTexture->saveToFile(kSnapshotName, true);
    if (!snapshotSaved) log("Nail_Salon", "Belsa1.png not saved: the overlay keeps its picture");
    scheduleOnce(&Nail_Salon::Set_Draw_Pic, 0.1f);
}

void Nail_Salon::Set_Draw_Pic(float) {
    // Only the file this scene's last capture wrote: a failed save must not bring back a
    // picture an earlier visit left in the directory.
    if (!snapshotSaved || !FileUtils::getInstance().isFileExist(snapshotPath)) return;
    paintOverlay->setTexture(snapshotPath);
    log("Nail_Salon", "Set Pic");
}

void Nail_Salon::NailColourSet(float) {
    for (int k = 1; k <= 4; ++k) {
        nailColourSprite[k]->setTexture(nailPicture(k, chosenPolish));
        nailStencil[k]->clear();
    }
}

void Nail_Salon::releaseBrush() {
    StepState = 11;
    lockedPolishInHand = false;
    Sprite* thumb = chosenPolish >= 1 && chosenPolish <= 10 ? polishThumbs[chosenPolish] : nullptr;
    polishBrush->runAction(Sequence::create(Spawn::create(kit::easedMove(0.5f, toolHome), kit::soundCue("ToolsBack.mp3")),
                                            Hide::create(), call([this, thumb] {
                                                // Touch stays locked until the brush is home, and
                                                // full opacity makes the thumb pickable again.
                                                if (thumb) thumb->setOpacity(255);
                                                TouchLock = 0;
                                            })));
}

void Nail_Salon::finishNails() {
    for (int k = 1; k <= 4; ++k) {
        // A nail the brush never touched has colour 0 and is left as it is; nail 2 last painted
        // with polish 7 gets Nail_Shape_2_7_mirsa.png in full.
        if (nailColour[k] <= 0) continue;
        nailStencil[k]->clear();
        nailOutline[k]->setTexture(nailPicture(k, nailColour[k]));
        nailOutline[k]->setVisible(true);
    }
}
