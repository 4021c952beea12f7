#pragma once
// Marks where a chaser holds a caught baby (a child object at the parent's hands).
#include "engine/core/component.hpp"

class CatchPoint : public engine::Component {};
