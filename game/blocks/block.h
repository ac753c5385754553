#pragma once
// A plain behaviour with nothing to do: a scene may attach it to block-like scenery. No strike reaches it.

#include "platform/behaviour.h"

class Block final : public platform::Behaviour {};
