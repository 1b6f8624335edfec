#pragma once
// The robots' play. Each Choose... function only decides which card (it reads the game state
// and records nothing); each Play...Card routine records that card in the trick and puts it
// on the table with PlayCard.

#include <cstdint>

#include "base/game_state.h"

namespace larkspur {

int16_t ChooseFirstCard(int16_t seat);
int16_t ChooseSecondCard(int16_t seat);
int16_t ChooseThirdCard(int16_t seat);
int16_t ChooseFourthCard(int16_t seat);

// Is the card led winning against the card in second place?
Flag PartnerWinningThird();
// Is the card in second place judged to be winning the trick?
Flag PartnerWinningFourth();

void PlayFirstCard(int16_t seat);
void PlaySecondCard(int16_t seat);
void PlayThirdCard(int16_t seat);
void PlayFourthCard(int16_t seat);

}  // namespace larkspur
