#pragma once
// TRANSITION: RemapHandle now lives in engine/core/Fields.h.
#include "engine/core/Fields.h"
