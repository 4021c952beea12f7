#pragma once
// Where the movement reads the on-screen joystick: the in-game panel's, or in a scene
// without the panel (small rooms for tools and tests) the first active one. It searches, so
// the movement asks once a frame. Kept behind one function so the panel can change without
// the movement knowing.
namespace engine {
class Joystick;
}

const engine::Joystick* InGameJoystick();
