// How the game runs in sanitizer builds; linked into no other build.

// SDL unloads OpenGL, and Mesa's driver with it, when video stops. The allocations
// the driver keeps for the life of the process would then show as leaks from an
// unknown module that no suppression can name, and a fault inside an unloaded
// library would have no symbols. Libraries that are never unloaded keep their
// names, so lsan.supp can list them and every report stays readable.
extern "C" int dlclose(void*) { return 0; }

// GCC 12's runtime can take a thread's dynamic TLS block for an old glibc header
// and crash its own leak check on the way out ("Tracer caught signal 11").
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// The game finds its suppressions without being told. LSAN_OPTIONS still wins.
extern "C" const char* __lsan_default_options() { return "suppressions=" TW_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
