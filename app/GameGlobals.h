// The global game state that every screen shares; touched only on the engine's thread.
#pragma once

#include "engine/geometry.h"

class VelmoraRewardListener;
class coin_panal;
class Hand_Indication;

extern int LEVELNO;
extern int LevelValue[40];
extern int LevelCount;
extern int which_selected;
extern int WhichCharacter;
extern bool LockManage;
extern int ItemLock;
extern int select_scatch;
extern int Total_Coin;
extern int soundbg;
extern int UnistallSelect;
extern bool RateUsManage;
extern int app_cnt;
extern float StoreiconadX;
extern float StoreiconadY;
extern engine::Size ResolutionSize;
extern float Device_Resosultion_Height;
extern VelmoraRewardListener* velmoraRewardListener;

extern coin_panal* PuppyBath_Coin;
extern coin_panal* PuppyBathCloth_Coin;
extern coin_panal* coinpanel_Eating_view;
extern coin_panal* coin_PuppyMessyGarden_View;
extern coin_panal* ColorPage_Coin;
extern coin_panal* ColorPageSelection_Coin;
extern coin_panal* coin_Dentist;
extern coin_panal* PuppyDessup_Coin;
extern coin_panal* Puppycare_Coin;
extern coin_panal* coin_Nail_Salon;
extern coin_panal* Coin_Panal_Toilet_View;
extern coin_panal* PuppyRoomDecoration_Coin;

extern Hand_Indication* Hand_PuppyMessyGarden_View;
extern Hand_Indication* Hand_Nail_Salon;
extern Hand_Indication* Hand_Indication_Toilet_View;

// Gives every global its initial value again, as at process start (tests start from it).
void resetGameGlobals();
