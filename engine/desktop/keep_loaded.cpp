// Sanitizer builds only: the GL driver that SDL opens is unloaded at exit before
// LeakSanitizer looks, and the driver's frames are then nameless. Kept loaded, they carry
// the driver's name, which scripts/sanitizer_suppressions.txt matches. No program of ours
// owns a library that must really go before exit.
#ifdef SNEAKLING_KEEP_LIBRARIES_LOADED
extern "C" int dlclose(void*) { return 0; }
#endif
