#pragma once
// A base header that reaches up into the rules: the layering check must refuse it.
#include "core/deal.h"
