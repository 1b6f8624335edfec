/*
 * Holds the hand review window's single state, which DesignForms resets to defaults.
 */
#include "forms/hand_review_form.h"

namespace larkspur {

HandReviewForm frmHandReview;

}  // namespace larkspur
