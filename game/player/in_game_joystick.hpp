#pragma once
// Where the movement reads the on-screen joystick: the in-game panel's, or none on frames
// when no panel exists. Kept behind one function so the panel can change without the
// movement knowing.
namespace engine {
class Joystick;
}

const engine::Joystick* InGameJoystick();
