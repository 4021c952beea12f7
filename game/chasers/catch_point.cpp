/*
 * Registers a bare marker component that Chaser::OnEnable looks up among its children.
 */
#include "game/chasers/catch_point.hpp"

#include "engine/core/field_io.hpp"

ENGINE_REFLECT(CatchPoint, "CatchPoint") { type.base<engine::Component>(); }
