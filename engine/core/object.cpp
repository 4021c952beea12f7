/*
 * Gives each Object its own life token and the next id, counting from 1.
 */
#include "engine/core/object.hpp"

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<const bool>(true)), instanceId_(g_nextInstanceId++) {}

Object::~Object() = default;

}  // namespace engine
