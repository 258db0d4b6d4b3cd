// Saves stopped at a chosen step, as a kill at that moment would stop them,
// through the save-step seam of the atomic writers.
#pragma once

#include <functional>
#include <string>

// Runs `save` in a child process that ends at once after the save's n-th
// step (counted from 1). The step's name, or "" when the save has fewer
// steps and ran to its end; "failed" when the child could not be run.
std::string save_stopped_at(int n, const std::function<void()>& save);
