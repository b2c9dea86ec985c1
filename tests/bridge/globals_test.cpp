/*
 * Checks the game's global variables twice against one shared list of start values: once as the
 * process begins, and once after resetGameGlobals. The reset test first moves every global on that
 * list off its start value, so one that the reset forgets still holds its changed value and fails
 * the comparison. For the array, two of the forty elements stand for the rest.
 */
#include "app/GameGlobals.h"
#include "engine/jni.h"

#include <gtest/gtest.h>

namespace {

void expectStartValues() {
    EXPECT_EQ(LEVELNO, 0);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(LevelValue[i], 0) << i;
    EXPECT_EQ(LevelCount, 10);
    EXPECT_EQ(which_selected, 4);
    EXPECT_EQ(WhichCharacter, 0);
    EXPECT_FALSE(LockManage);
    EXPECT_EQ(ItemLock, 0);
    EXPECT_EQ(select_scatch, 0);
    EXPECT_EQ(Total_Coin, 100);
    EXPECT_EQ(soundbg, 0);
    EXPECT_EQ(UnistallSelect, 0);
    EXPECT_FALSE(RateUsManage);
    EXPECT_EQ(app_cnt, 0);
    EXPECT_EQ(StoreiconadX, 0.f);
    EXPECT_EQ(StoreiconadY, 0.f);
    EXPECT_EQ(ResolutionSize, engine::Size(0, 0));
    EXPECT_EQ(Device_Resosultion_Height, 0.f);
    EXPECT_EQ(velmoraRewardListener, nullptr);
    for (coin_panal* bar : {PuppyBath_Coin, PuppyBathCloth_Coin, coinpanel_Eating_view, coin_PuppyMessyGarden_View,
                            ColorPage_Coin, ColorPageSelection_Coin, coin_Dentist, PuppyDessup_Coin, Puppycare_Coin,
                            coin_Nail_Salon, Coin_Panal_Toilet_View, PuppyRoomDecoration_Coin}) {
        EXPECT_EQ(bar, nullptr);
    }
    for (Hand_Indication* hand : {Hand_PuppyMessyGarden_View, Hand_Nail_Salon, Hand_Indication_Toilet_View}) {
        EXPECT_EQ(hand, nullptr);
    }
}

// Meaningful only in a process where no other test ran first, as CTest runs each test.
TEST(GameGlobals, StartWithTheirInitialValues) {
    // A running JVM is the sign that bridge tests came first and may have changed the globals, so
    // the start values can no longer be judged.
    if (engine::Jni::available()) GTEST_SKIP() << "other tests ran in this process";
    expectStartValues();
}

TEST(GameGlobals, ResetRestoresEveryInitialValue) {

    // The reset needs only some non-null value to clear. No object of these types exists behind
    // the address, so the pointers may be compared but never dereferenced.
    auto* bogus = reinterpret_cast<coin_panal*>(&LEVELNO);
    auto* bogusHand = reinterpret_cast<Hand_Indication*>(&LEVELNO);
    LEVELNO = 7;
    LevelValue[3] = 5;
    // Index 39 is the last element, which a loop ending too early would leave at 1.
    LevelValue[39] = 1;
    LevelCount = 3;
    which_selected = 1;
    WhichCharacter = 2;
    LockManage = true;
    ItemLock = 9;
    select_scatch = 15;
    Total_Coin = 230;
    soundbg = 12;
    UnistallSelect = 4;
    RateUsManage = true;
    app_cnt = 6;
    StoreiconadX = -2000.f;
    StoreiconadY = 950.f;
    ResolutionSize = engine::Size(1080, 1920);
    Device_Resosultion_Height = 1920.f;
    velmoraRewardListener = reinterpret_cast<VelmoraRewardListener*>(&LEVELNO);
    PuppyBath_Coin = PuppyBathCloth_Coin = coinpanel_Eating_view = coin_PuppyMessyGarden_View = ColorPage_Coin =
        ColorPageSelection_Coin = coin_Dentist = PuppyDessup_Coin = Puppycare_Coin = coin_Nail_Salon =
            Coin_Panal_Toilet_View = PuppyRoomDecoration_Coin = bogus;
    Hand_PuppyMessyGarden_View = Hand_Nail_Salon = Hand_Indication_Toilet_View = bogusHand;

    resetGameGlobals();
    expectStartValues();
}

}  // namespace
