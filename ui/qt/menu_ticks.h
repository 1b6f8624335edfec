#pragma once
// The menus' ticks and greyed entries as the model has them.

#include <functional>
#include <string>
#include <vector>

#include "forms/forms.h"

class QAction;

namespace larkspur {

// Shows each checkable entry's tick as the model has it, and greys an entry the model refuses
// (offering it again once the model does).
void SyncMenuChecks(const std::vector<MenuEntry>& entries,
                    const std::function<QAction*(const std::string&)>& actionNamed);

}  // namespace larkspur
