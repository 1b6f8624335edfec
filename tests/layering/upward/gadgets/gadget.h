#pragma once
// A folder of sources that no layer names: never checked, so refused.
