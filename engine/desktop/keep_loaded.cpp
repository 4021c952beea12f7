// Sanitizer builds only: the GL driver that SDL opens is unloaded at exit before
// LeakSanitizer looks, and the driver's frames are then nameless. Kept loaded, they carry
// the driver's name, which scripts/sanitizer_suppressions.txt matches. No program of ours
// owns a library that must really go before exit.
#ifdef SNEAKLING_KEEP_LIBRARIES_LOADED
#include <dlfcn.h>

// The same declaration as <dlfcn.h>'s, so a batch that includes it as well compiles.
extern "C" int dlclose(void*) noexcept { return 0; }
#endif
