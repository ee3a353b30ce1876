#pragma once
// A back arrow for the include-graph check to catch: audio sees no game folder.
#include "game/GameManager.h"
