#pragma once
// What a screen reader says of the game as it goes: each fact once, in the order the game
// makes them, read from the same game state and form models the table is drawn from. The view
// takes the new lines after each pass and speaks them as one utterance.

#include <string>
#include <vector>

namespace larkspur {

// The lines that are news since the last call: the dealer, the trumps, each bid, the
// contracts, each card played with its seat, the trick's winner, the prompts and the welcome,
// then whatever the player asked for by key. Empty when nothing happened.
std::vector<std::string> TakeSpokenNews();

// Whether the last news ends on something the player answers (a turn, the bid panel, a key's
// answer) or ends a trick: it is spoken at once rather than gathered with what follows.
bool SpokenNewsAwaitsThePlayer();

// A line the player asked for (a key's answer), spoken after the game's own news.
void SayOnRequest(std::string line);

// Forgets what was spoken, so the next call reports the table afresh (a new window, a test).
void ResetSpokenNews();

// The answers to the keys that ask for the state of the game.
std::string TrumpsAndContractsSpoken();  // "Trumps are Hearts. Contracts: ..."
std::string TrickSoFarSpoken();          // "This trick: West, Ace of Spades; ..."
std::string ScoreSpoken();               // "Score: your team 40, their team 20. Tricks: yours 3 of 7, ..."
std::string SuitsLeftSpoken();           // "Your hand: 3 Spades, ... Still out: ..."

}  // namespace larkspur
