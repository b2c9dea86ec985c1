/*
 * Plays the garden as a child would, choosing each touch from the garden's live state rather than
 * from a fixed list, so it can take over at many points. The walk loop asks for one action at a
 * time and lets a frame pass whenever there is nothing to do. Touches go through small helpers
 * that count frames; that count drives both the time limit and the waits of the optional script,
 * in which the same play is written down. The free functions at the end each build one player, run
 * it and hand back its stats.
 */
#include "tests/garden/garden_player.h"

#include "activities/garden/PuppyMessyGardenView.h"
#include "app/GameGlobals.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>


using namespace engine;

namespace {

using G = PuppyMessyGardenView;

// One play from start to finish. The flags below are not reset, so each new play needs a new
// object.
class Player {
public:
    // Time is counted in frames at 60 to the second: a limit of 10 s becomes 600 frames.
    Player(ActivityTest& game, GardenPlay* stats, const GardenPlayOptions& options, const std::function<bool()>& done,
           double maxSeconds)
        : game_(game), stats_(stats), options_(options), done_(done), frameLimit_(static_cast<long>(maxSeconds * 60)) {}

    bool run();
    bool walk();

private:
    // The clock and the finger, each touch delivered in a frame of its own.
    void frame() {
        game_.step();
        ++frames_;
    }
    void down(Vec2 p) {
        write("down", p, 1);
        game_.down(p);
        ++frames_;
    }
    void move(Vec2 p) {
        // Moves made inside a rub are left out here, because rubUntil writes them afterwards as a
        // single line.
        if (!rubbing_) write("move", p, 1);
        game_.move(p);
        ++frames_;
    }
    void up(Vec2 p) {
        write("up", p, 1);
        game_.up(p);
        ++frames_;
    }
    void tap(Vec2 p) {
        write("tap", p, 2);
        game_.down(p);
        game_.up(p);
        frames_ += 2;
    }
    // The script line of a gesture whose first touch comes in the next frame and which runs
    // `frames` frames of touches. The runner steps no frame after a gesture's last touch, so
    // the wait before a line makes up the frames between.
    void write(const char* verb, Vec2 p, int frames, int count = 0) {
        if (!options_.script) return;
        writeWait();
        char line[128];
        if (count)
            std::snprintf(line, sizeof line, "%s %s %s %d\n", verb, number(p.x).c_str(), number(p.y).c_str(), count);
        else
            std::snprintf(line, sizeof line, "%s %s %s\n", verb, number(p.x).c_str(), number(p.y).c_str());
        options_.script->append(line);
        // The last touch's own frame is not counted as scripted. With frames_ at 100 and scripted_
        // at 90, a tap first writes a wait of 10/60 s, then sets scripted_ to 101 while frames_
        // goes on to 102; a line straight after it waits 1/60 s.
        scripted_ = frames_ + frames - 1;
    }
    void writeWait() {
        if (!options_.script || frames_ <= scripted_) return;
        char text[32];
        std::snprintf(text, sizeof text, "wait %.6f\n", static_cast<double>(frames_ - scripted_) / 60);
        *options_.script += text;
        // Everything up to now is accounted for, so a second call in the same frame writes
        // nothing.
        scripted_ = frames_;
    }
    void writeLine(const std::string& line) {
        if (!options_.script) return;
        writeWait();
        options_.script->append(line);
        options_.script->push_back('\n');
    }
    static std::string number(float v) {
        char text[32];
        // to_chars gives the shortest text that reads back as the same float, whatever the locale.
        // It writes no terminating zero, so the string is built from the range.
        const auto end = std::to_chars(text, text + sizeof text, v).ptr;
        return std::string(text, end);
    }

    G* garden() const { return game_.screen<G>(); }
    static Vec2 centreOf(const Node* node) { return ActivityTest::centreOf(node); }
    // Where the finger goes so that a hit point held at `offset` from it (in the screen's space)
    // lands on `target`'s centre.
    static Vec2 fingerFor(G* g, const Node* target, Vec2 offset) {
        // The offset is taken off in the garden's own space and the result turned back into window
        // space, so a scaled or shifted garden still gets the right finger position.
        return g->convertToWorldSpace(g->convertToNodeSpace(centreOf(target)) - offset);
    }
    static bool idle(const Node* n) { return ActivityTest::idle(n); }
    static bool onWindow(Vec2 p) { return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024; }
    bool outOfTime() const { return frames_ > frameLimit_; }

    // One action of the walk for the garden's state; false when there is nothing to do yet.
    bool act(G* g);
    void drag(Vec2 from, const std::function<Vec2()>& to, const std::function<bool()>& landed);
    // Moves jittered by a unit around `at` until done() holds; the number of moves made.
    int rubUntil(const std::function<Vec2()>& at, const std::function<bool()>& done, int maxMoves = 400);
    bool sweep(G* g, Sprite* const* targets, int count, int heldStep);
    bool webBroom(G* g);
    bool brush(G* g);
    bool shower(G* g);
    bool decorate(G* g);
    bool houseStrip(G* g, int c);
    bool tapAt(Node* n) {
        tap(centreOf(n));
        return true;
    }
    // Next, once it has arrived and its attention jelly rests.
    bool tapNext() {
        where_ = "the Next button";
        Sprite* next = coin_PuppyMessyGarden_View->nextButton;
        // The exact comparison holds only at the final place; during the slide the answer is false
        // and the walk lets a frame pass.
        return next->getPosition() == Vec2{295, 970} && tapWhenIdle(next);
    }
    bool tapWhenIdle(Node* n, Vec2 offset = {}) {
        if (!idle(n)) return false;
        tap(centreOf(n) + offset);
        return true;
    }

    bool tapListIcon();

    ActivityTest& game_;
    GardenPlay* stats_;
    // Held by reference, unlike done_, so the caller's options have to outlive the player.
    const GardenPlayOptions& options_;
    long scripted_ = 0;  // frames the script has accounted for
    bool rubbing_ = false;
    // Only compared, not followed, so that one list gets a single tap while it is still on screen.
    const LevelScreenScroll* tappedList_ = nullptr;
    int lastState_ = -1;
    int shots_ = 0;
    bool watched_ = false;
    bool rewarded_ = false;
    std::function<bool()> done_;
    long frameLimit_;
    long frames_ = 0;
    // Stays set once page 2 of the wall strip has been seen; otherwise the strip would be paged
    // forward again on the way back.
    bool reachedPage2_ = false;
    std::string where_ = "the garden";
};

bool Player::tapListIcon() {
    auto* list = game_.screen<LevelScreenScroll>();
    if (!list || list == tappedList_) return false;
    ui::ScrollView* scroll = list->levelScroll;
    // While the list scrolls, the button's centre moves and the tap could miss it.
    if (!idle(scroll) || scroll->isAutoScrolling()) return false;
    where_ = "the activity list";
    tap(centreOf(list->levelButtons[2]));
    tappedList_ = list;
    return true;
}

bool Player::run() {
    const bool finished = walk();
    // Frames that passed after the last touch have no line yet; this closes the script with their
    // wait.
    if (options_.script) writeWait();
    return finished;
}

bool Player::walk() {
    while (!done_()) {
        // The goal is tested before the limit, so reaching it in the last frame still counts. The
        // limit is looked at only between actions, so a long one may overrun it: brush alone can
        // make 20 rubs of 400 moves.
        if (outOfTime()) {
            ADD_FAILURE() << "the garden player stuck at " << where_;
            stats_->stuck = where_;
            return false;
        }
        if (tapListIcon()) continue;
        G* g = garden();
        // A shot whenever the garden is ready for the child again in a new state: each stage,
        // each decoration category and choice.
        if (g && g->touchLock == 0) {
            // Packs four values into one number to compare. Step 54, category 2, item 3 and box
            // state 0 give 542030; choosing item 4 gives 542040, a new state and so a new shot.
            const int state = g->step * 10000 + g->category * 1000 + g->chosenItem * 10 + g->boxState;
            if (state != lastState_) {
                // lastState_ is still -1 only at the first ready state, so the screen is checked
                // once, before the first shot.
                if (lastState_ < 0) writeLine("expect screen PuppyMessyGardenView");
                lastState_ = state;
                char name[64];
                std::snprintf(name, sizeof name, "shot garden-%02d-step%d", ++shots_, g->step);
                writeLine(name);
            }
        }
        // After the finale the lock stays set and only the top bar answers.
        if (g && g->puppy->isVisible()) {
            if (!tapNext()) frame();
            continue;
        }
        // A false from act must cost a frame: the clock then moves on, animations can end, and a
        // garden that offers nothing runs into the time limit instead of looping for ever.
        if (!g || g->touchLock != 0 || !act(g)) frame();
    }
    return true;
}

// Goes to the target in four equal moves, then jitters there for up to four more in case the hit
// needs further moves. From x 100 to x 500 the moves land on 200, 300, 400 and 500, then 501 and
// 499 in turn. The landing test comes before each move, and the target is asked for anew in the
// jitter and at the release because it may move.
void Player::drag(Vec2 from, const std::function<Vec2()>& to, const std::function<bool()>& landed) {
    down(from);
    const Vec2 end = to();
    for (int i = 1; i <= 4 && !landed(); ++i) move(from + (end - from) * (static_cast<float>(i) / 4));
    for (int i = 0; i < 4 && !landed(); ++i) move(to() + Vec2{(i % 2) ? -1.f : 1.f, 0});
    up(to());
}

int Player::rubUntil(const std::function<Vec2()>& at, const std::function<bool()>& done, int maxMoves) {
    const long start = frames_;
    const std::size_t mark = options_.script ? options_.script->size() : 0;
    const long scripted = scripted_;
    rubbing_ = true;
    int n = 0;
    // The place is worked out once, before the first move, so the rub does not follow a target
    // that moves meanwhile.
    const Vec2 centre = at();
    // The test comes first, so a target already done costs no move. Running out of moves is not
    // reported; the caller goes on to its next target, and a later pick can try again.
    for (; n < maxMoves && !done(); ++n) move(centre + Vec2{(n % 2) ? -1.f : 1.f, 0});
    rubbing_ = false;
    if (options_.script && n > 0) {
        // The moves go into one rub line, written as if it had been written before them.
        options_.script->resize(mark);
        // The clock is set back so that write() puts the wait before the first move. For 30 moves
        // from frame 200 it waits up to 200 and sets scripted_ to 229; then frames_ returns to
        // 230, as if the line had been written in time.
        const long end = frames_;
        frames_ = start;
        scripted_ = scripted;
        write("rub", centre, n, n);
        frames_ = end;
    }
    return n;
}

// Wipes all targets in one hold of the broom, leaving the loop as soon as the step is no longer
// the held one. If the pick did not take, the loop does not start and the finger simply comes up.
bool Player::sweep(G* g, Sprite* const* targets, int count, int heldStep) {
    if (!idle(g->broom) || !onWindow(centreOf(g->broom))) return false;
    down(centreOf(g->broom));
    for (int i = 0; i < count && g->step == heldStep; ++i) {
        Sprite* t = targets[i];
        // The broom's hit point lies at (-30, -120) from the finger, so for a target at (300, 400)
        // in the garden the finger goes to (330, 520). A target that has begun to fade counts as
        // done.
        rubUntil([g, t] { return fingerFor(g, t, {-30, -120}); }, [g, t, heldStep] { return t->getOpacity() != 255 || g->step != heldStep; });
    }
    up(centreOf(g->broom));
    return true;
}

bool Player::webBroom(G* g) {
    if (!idle(g->webBroomThumb) || !onWindow(centreOf(g->webBroomThumb))) return false;
    // Only an untouched stage gives a move count worth keeping. A stage that was partly done, or
    // one that needs a second hold, would give too low a number, so the count is stored only if
    // this hold also brings step 40.
    const bool fresh = g->cobweb[1]->getOpacity() == 255 && g->progressBar->getPercentage() == 0;
    down(centreOf(g->webBroomThumb));
    int moves = 0;
    for (int k = 1; k <= 4 && g->step == 39; ++k) {
        Sprite* web = g->cobweb[k];
        moves += rubUntil([g, web] { return fingerFor(g, web, {0, 100}); }, [g, web] { return web->getOpacity() == 0 || g->step != 39; });
    }
    // The finger went down on the thumb but comes up at the broom itself, which is a separate
    // node.
    up(centreOf(g->webBroom));
    if (fresh && g->step == 40) stats_->cobwebMoves = moves;
    return true;
}

bool Player::brush(G* g) {
    if (!idle(g->brushThumb) || !onWindow(centreOf(g->brushThumb))) return false;
    const bool fresh = g->bubble[1]->getOpacity() == 0 && g->progressBar->getPercentage() == 0;
    down(centreOf(g->brushThumb));
    int moves = 0;
    for (int k = 1; k <= 20 && g->step == 41; ++k) {
        Sprite* b = g->bubble[k];
        // The bubbles run the other way from the cobwebs: they start at opacity 0 and are done at
        // 255. The brush has no offset, so the finger goes to the bubble's own centre.
        moves += rubUntil([g, b] { return fingerFor(g, b, {}); }, [g, b] { return b->getOpacity() == 255 || g->step != 41; });
    }
    up(centreOf(g->brush));
    if (fresh && g->step == 42) stats_->bubbleMoves = moves;
    return true;
}

bool Player::shower(G* g) {
    if (!idle(g->showerThumb) || !onWindow(centreOf(g->showerThumb))) return false;
    const bool fresh = g->bubble[1]->getTag() != 10 && g->progressBar->getPercentage() == 0;
    down(centreOf(g->showerThumb));
    int moves = 0;
    for (int k = 1; k <= 20 && g->step == 43; ++k) {
        Sprite* b = g->bubble[k];
        // Progress is read from the tag here, not from the opacity: a bubble with tag 10 is
        // skipped without a move.
        moves += rubUntil([g, b] { return fingerFor(g, b, {-150, -30}); }, [g, b] { return b->getTag() == 10 || g->step != 43; });
    }
    // The same hold goes on to the dust, unless the last bubble has already ended the step.
    for (int k = 1; k <= 3 && g->step == 43; ++k) {
        Sprite* dust = g->houseDust[k];
        moves += rubUntil([g, dust] { return fingerFor(g, dust, {-150, -30}); },
                          [g, dust] { return dust->getOpacity() == 0 || g->step != 43; });
    }
    up(centreOf(g->shower));
    if (fresh && g->step == 44) stats_->showerMoves = moves;
    return true;
}

// Cases are the steps that wait for a finger. Others, such as the held values 2 and 9, fall to the
// default, and the walk waits for the garden to move on by itself.
bool Player::act(G* g) {
    auto dragTo = [this, g](Node* item, Node* target, int heldStep) {
        // A finger reaches only what lies on the window.
        if (!onWindow(centreOf(item))) return false;
        // Any step other than the held one counts as landed. That covers a hit, and also a pick
        // that did not take: then no move is made and the finger is lifted.
        drag(centreOf(item), [target] { return centreOf(target); }, [g, heldStep] { return g->step != heldStep; });
        return true;
    };
    // Full opacity marks a piece as still to be moved. The tables count from 1, so with pieces 1
    // and 2 gone the result is piece 3; with none left it is nullptr and the step waits.
    auto firstFree = [](auto& table, int n) -> Sprite* {
        for (int k = 1; k <= n; ++k)
            if (table[k]->getOpacity() == 255) return table[k];
        return nullptr;
    };
    where_ = "step " + std::to_string(g->step);
    switch (g->step) {
        case 1:
            if (Sprite* piece = firstFree(g->garbage, 7)) return dragTo(piece, g->bagDropZone, 2);
            return false;
        case 3: tap(centreOf(g->poo[1])); return true;
        case 5:
            if (Sprite* poo = firstFree(g->zoomPoo, 4)) return dragTo(poo, g->bagDropZone, 6);
            return false;
        // sweep counts from 0 while the leaf table counts from 1, so it is handed the address of
        // element 1.
        case 8: return sweep(g, &g->zoomLeaf[1], 7, 9);
        case 11: return idle(g->dustpan) && dragTo(g->dustpan, g->bagDropZone, 12);
        case 14: return idle(g->garbageBagFolded) && dragTo(g->garbageBagFolded, g->dustbinLid, 15);
        case 17: tap(centreOf(g->brokenPotFull)); return true;
        case 19:
            if (Sprite* piece = firstFree(g->potPieces, 3)) return dragTo(piece, g->dustbin, 20);
            return false;
        case 21: {
            Sprite* const heaps[2] = {g->brokenPotPlant, g->mudSpread};
            return sweep(g, heaps, 2, 22);
        }
        case 24: return idle(g->dustpan) && dragTo(g->dustpan, g->dustbin, 25);
        case 27: return idle(g->mudTrolleyLayer) && idle(g->shovel) && dragTo(g->shovel, g->potSoilZone, 28);
        case 30: return idle(g->seedsThumb) && dragTo(g->seedsThumb, g->seedsPacket, 31);
        case 32: return idle(g->waterCanThumb) && dragTo(g->waterCanThumb, g->waterCan, 33);
        case 34: return idle(g->sunThumb) && dragTo(g->sunThumb, g->sun, 35);
        case 37: tap(centreOf(g->house)); return true;
        case 38: return webBroom(g);
        case 40: return brush(g);
        case 42: return shower(g);
        case 45: tap(centreOf(g->houseClean)); return true;
        case 46: return idle(g->brokenRoof) && dragTo(g->brokenRoof, g->dustbinLid, 47);
        case 48: return idle(g->roofThumb) && dragTo(g->roofThumb, g->newRoof, 49);
        case 50: return idle(g->drillThumb) && dragTo(g->drillThumb, g->hole[1], 51);
        case 52: return idle(g->hammerThumb) && dragTo(g->hammerThumb, g->hole[1], 53);
        case 54: return decorate(g);
        default: return false;
    }
}

// Makes one tap or page turn per call and leaves the rest to later calls, since each page has to
// come to rest before its items can be hit.
bool Player::houseStrip(G* g, int c) {
    auto& items = *g->stripOf(c);
    auto shownAt = [g, &items](int i) {
        Sprite* s = items[i];
        return s->isVisible() && s->getScale() == 1.f && s->getPosition() == g->stripSlot[i] && idle(s);
    };
    const Vec2 offSlot{4, 3};
    // With unlockWall the wall strip goes to item 3 on every call, before and after the reward
    // alike, and the paging below is not used for it.
    if (c == 1 && options_.unlockWall) {
        if (!shownAt(3)) return false;
        tap(centreOf(items[3]) + offSlot);
        return true;
    }
    // Wall: page 2 once, then back to page 1 for item 5 (page 0 for item 1 when 5 is locked).
    auto pageBy = [&](Sprite* arrow) {
        if (!idle(arrow) || arrow->getOpacity() != 255 || arrow->getPositionY() != 95) return false;
        tap(centreOf(arrow));
        return true;
    };
    int item = 1;
    if (c == 1) {
        if (!idle(g->nextPageArrow) || !idle(g->prevPageArrow)) return false;
        if (!reachedPage2_) {
            if (g->stripPage == 2) {
                // Reports an action although no touch or frame was spent. That cannot make the
                // walk spin, as the flag lets it happen only once.
                reachedPage2_ = true;
                return true;
            }
            return pageBy(g->nextPageArrow);
        }
        // The badge is read anew on each call. Coming back from page 2, an open item 5 takes one
        // turn to page 1, and a locked one takes two turns to page 0 for item 1.
        item = g->lockBadge[1][5]->isVisible() ? 1 : 5;
        const int page = item == 5 ? 1 : 0;
        if (g->stripPage > page) return pageBy(g->prevPageArrow);
        if (g->stripPage < page) return pageBy(g->nextPageArrow);
    } else if (g->stripPage != 0) {
        // A page the child left open: back to the first page.
        return pageBy(g->stripPage > 0 ? g->prevPageArrow : g->nextPageArrow);
    }
    if (!shownAt(item)) return false;
    tap(centreOf(items[item]) + offSlot);
    return true;
}

// The order of the tests is the order of what lies in front: the popup first, then the reward, the
// box, the pot, the Done buttons and last the tabs and strips. A Done button has to come before
// its strip, or the player would keep choosing items and not finish the category.
bool Player::decorate(G* g) {
    where_ = "the decoration, category " + std::to_string(g->category) + ", box " + std::to_string(g->boxState);
    if (g->unlockPopup->getScale() == 1.f && g->unlockPopup->getPosition() == Vec2{} && idle(g->unlockPopup)) {
        if (!idle(g->gardenBg)) return false;
        // The watch button is pressed once per play; any later popup is closed instead.
        const bool watch = options_.unlockWall && !watched_;
        tap(centreOf(watch ? g->unlockWatchButton : g->unlockCloseButton));
        watched_ = watched_ || watch;
        return true;
    }
    if (watched_ && !rewarded_) {
        // The reward waits until the popup is at rest after the watch tap.
        if (!idle(g->unlockPopup)) return false;
        writeLine("reward earned");
        if (options_.earnReward) options_.earnReward();
        rewarded_ = true;
        // The garden gets one frame to take the reward in. It also puts a wait of 1/60 s between
        // the two script lines, so a replay checks the setting after the same delay.
        frame();
        writeLine("expect setting Item_Unlock_1 true");
        return true;
    }
    // The Done buttons pulse for ever, so they are tapped without waiting for them to rest.
    if (g->boxDone->getPosition() == Vec2{687, 220}) return tapAt(g->boxDone);
    // A strip the child paged away from its first page is paged back first.
    auto firstPage = [this, g] {
        Sprite* arrow = g->prevPageArrow;
        if (g->stripPage <= 0 || !idle(arrow) || arrow->getOpacity() != 255 || arrow->getPositionY() != 95) return false;
        tap(centreOf(arrow));
        return true;
    };
    // Looser than the check in houseStrip: any scale above half will do, though the item must
    // still sit exactly in its slot.
    auto ready = [g](Sprite* item, int i) {
        return item->isVisible() && item->getScale() > 0.5f && item->getPosition() == g->stripSlot[i] && idle(item);
    };
    if (g->boxState == 3) {
        if (g->stripPage != 0) return firstPage();
        // Settles on the first item without a lock badge even when it is not ready yet. With item
        // 1 locked and item 2 open the player waits for item 2 and does not go on to item 3; with
        // all four locked it waits.
        for (int i = 1; i <= 4; ++i)
            if (!g->lockBadge[6][i]->isVisible()) return ready(g->boxThumb[i], i) && tapWhenIdle(g->boxThumb[i], {4, 3});
        return false;
    }
    if (g->boxState == 1) return tapWhenIdle(g->boxDecoOverview);
    if (g->boxState == 2) return false;
    if (g->potDone->getPosition() == Vec2{687, 258}) return tapAt(g->potDone);
    if (g->category == 5) {
        if (g->stripPage != 0) return firstPage();
        for (int i = 1; i <= 4; ++i)
            if (!g->lockBadge[5][i]->isVisible()) return ready(g->potThumb[i], i) && tapWhenIdle(g->potThumb[i], {4, 3});
        return false;
    }
    if (g->decorDoneButton->getPosition() == Vec2{86, 240}) return tapAt(g->decorDoneButton);
    if (g->houseItemDone->getPosition() == Vec2{687, 228}) return tapAt(g->houseItemDone);
    // The unused first entry lets the category number be the index. With the wall chosen and the
    // roof still 0, the loop below taps tab 2.
    const int flags[5] = {0, g->wallChosen, g->roofChosen, g->doorChosen, g->flowerChosen};
    if (g->categoryTab[1]->getPositionY() == 95.f) {
        for (int c = 1; c <= 4; ++c)
            if (flags[c] == 0) return tapWhenIdle(g->categoryTab[c]);
        return false;
    }
    if (g->category >= 1 && g->category <= 4) return houseStrip(g, g->category);
    return false;
}

}  // namespace

GardenPlay playGardenUntil(ActivityTest& game, const std::function<bool()>& done, double maxSeconds) {
    GardenPlay play;
    // The player keeps a reference to this object, so it has to live until run() returns.
    const GardenPlayOptions plain;
    Player(game, &play, plain, done, maxSeconds).run();
    return play;
}

GardenPlay playGardenWith(ActivityTest& game, const GardenPlayOptions& options, const std::function<bool()>& done) {
    GardenPlay play;
    // The limit is 900 s of play, or 54,000 frames. The result of run() is dropped because a
    // player that gets stuck leaves the place in play.stuck.
    Player(game, &play, options, done, 900).run();
    return play;
}

// Goes by the screen's name, not by a garden step, so the play includes the tap on Next after the
// finale.
GardenPlay playGarden(ActivityTest& game) {
    return playGardenUntil(game, [&game] { return game.screenName() == "loading_screen_complete"; });
}
