#pragma once
// "Hand &Review": the last hand played out, all four hands open, stepped through card by card
// with the double-dummy tricks each card left its side, while the analysis runs beside it.

#include <cstdint>

#include "core/hand_review.h"
#include "forms/hand_review_form.h"

namespace larkspur {

// From the menu, and by R at the end-of-hand dialog (which stays, to be answered after).
void MnuHandReview_Click();
// R at the message dialog: opens the review over it when the dialog is the end of a hand;
// false (and nothing done) at any other dialog.
bool HandReviewFromDialog();

// A key of the review's window (game_key codes): Left/Right a card, Up/Down a trick,
// Home/End the ends of the hand, Escape closes.
void HandReview_Key(int16_t key);
// A row of the trick list, or any step 0..52.
void HandReview_GoTo(int16_t step);
void HandReview_Close();

// Takes what the analysis has found since the last call into the window; the view calls it
// before each pass (the analysis wakes the game's wait when it has news).
void FollowHandReviewAnalysis();
// Stops the analysis and waits for its thread (the window is going).
void StopHandReviewAnalysis();
// A new session: no hand under review.
void ResetHandReview();

// The window's contents for a hand at a step (0..52 cards played), from what is known of its
// analysis so far (`analysing`: more is coming); `hand` null: there is none to review.
void FillHandReviewForm(HandReviewForm& f, const LoggedHand* hand, const HandAnalysis& analysis, bool analysing,
                        int16_t step);

}  // namespace larkspur
