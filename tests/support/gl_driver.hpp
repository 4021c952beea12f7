#pragma once
// Tests that open the GL driver, in their own process or in a child they start, include this
// header and call UseOffscreenGl first. The build gathers their files into a test program of
// their own per area, which the sanitizer run checks without the leak checker: its
// stop-the-world tracer can crash at the exit of a process that has run Mesa
// (docs/architecture.md, "Window tests run without the leak checker").

namespace engine {

// Mesa's offscreen video driver: a GL context without a display, for this process and the
// children it starts.
void UseOffscreenGl();

}  // namespace engine
