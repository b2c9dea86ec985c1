/*
 * Holds the storage for the state the screens share, and one function that puts it all back to its
 * starting values. Those values are written twice, in the initialisers and in the reset, so a
 * changed default or a new global has to be entered in both places. The pointers own nothing here:
 * resetting them forgets the objects without deleting them.
 */
#include "app/GameGlobals.h"

#include <algorithm>
#include <iterator>

int LEVELNO = 0;
int LevelValue[40] = {};
int LevelCount = 10;
int which_selected = 4;
int WhichCharacter = 0;
bool LockManage = false;
int ItemLock = 0;
int select_scatch = 0;
int Total_Coin = 100;
int soundbg = 0;
int UnistallSelect = 0;
bool RateUsManage = false;
int app_cnt = 0;
float StoreiconadX = 0.f;
float StoreiconadY = 0.f;
engine::Size ResolutionSize{0.f, 0.f};
float Device_Resosultion_Height = 0.f;
VelmoraRewardListener* velmoraRewardListener = nullptr;

coin_panal* PuppyBath_Coin = nullptr;
coin_panal* PuppyBathCloth_Coin = nullptr;
coin_panal* coinpanel_Eating_view = nullptr;
coin_panal* coin_PuppyMessyGarden_View = nullptr;
coin_panal* ColorPage_Coin = nullptr;
coin_panal* ColorPageSelection_Coin = nullptr;
coin_panal* coin_Dentist = nullptr;
coin_panal* PuppyDessup_Coin = nullptr;
coin_panal* Puppycare_Coin = nullptr;
coin_panal* coin_Nail_Salon = nullptr;
coin_panal* Coin_Panal_Toilet_View = nullptr;
coin_panal* PuppyRoomDecoration_Coin = nullptr;

Hand_Indication* Hand_PuppyMessyGarden_View = nullptr;
Hand_Indication* Hand_Nail_Salon = nullptr;
Hand_Indication* Hand_Indication_Toilet_View = nullptr;

void resetGameGlobals() {
    LEVELNO = 0;
    // The bounds come from the array itself, so the fill still covers it if its size changes.
    std::fill(std::begin(LevelValue), std::end(LevelValue), 0);
    LevelCount = 10;
    which_selected = 4;
    WhichCharacter = 0;
    LockManage = false;
    ItemLock = 0;
    select_scatch = 0;
    Total_Coin = 100;
    soundbg = 0;
    UnistallSelect = 0;
    RateUsManage = false;
    app_cnt = 0;
    StoreiconadX = 0.f;
    StoreiconadY = 0.f;
    ResolutionSize = engine::Size{0.f, 0.f};
    Device_Resosultion_Height = 0.f;
    velmoraRewardListener = nullptr;

    // The list holds the addresses of the globals, so writing through bar clears the globals
    // themselves; a list of the pointers' values would only null copies. A new coin_panal global
    // must be added by hand.
    for (coin_panal** bar : {&PuppyBath_Coin, &PuppyBathCloth_Coin, &coinpanel_Eating_view, &coin_PuppyMessyGarden_View,
                             &ColorPage_Coin, &ColorPageSelection_Coin, &coin_Dentist, &PuppyDessup_Coin, &Puppycare_Coin,
                             &coin_Nail_Salon, &Coin_Panal_Toilet_View, &PuppyRoomDecoration_Coin}) {
        *bar = nullptr;
    }
    for (Hand_Indication** hand : {&Hand_PuppyMessyGarden_View, &Hand_Nail_Salon, &Hand_Indication_Toilet_View}) {
        *hand = nullptr;
    }
}
