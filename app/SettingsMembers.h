#pragma once
// Every member that --settings may hold, with its kind; a new setting is added here.
#include <vector>

#include "engine/core/Settings.h"

namespace App {

std::vector<Engine::Settings::Member> KnownSettings();

}  // namespace App
