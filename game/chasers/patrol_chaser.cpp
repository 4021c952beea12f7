/*
 * Adds no reflected fields of its own: Chaser does the catching and tripping.
 */
#include "game/chasers/patrol_chaser.hpp"

#include "engine/core/field_io.hpp"

ENGINE_REFLECT(PatrolChaser, "PatrolChaser") { type.base<Chaser>(); }
