#include "engine/audio/AlsaQuiet.h"

#include <dlfcn.h>

#include <cstring>

namespace tw {

namespace {

// The shape of ALSA's error handler and of the call that installs it.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void IgnoreError(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler FindSetter(void* library) {
    void* symbol = dlsym(library, "snd_lib_error_set_handler");
    SetErrorHandler setter = nullptr;
    if (symbol) std::memcpy(&setter, &symbol, sizeof setter);
    return setter;
}

}  // namespace

AlsaQuiet::AlsaQuiet() {
    // Only a library that is already loaded: if no driver uses ALSA there is nothing to quiet.
    m_library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!m_library) return;
    if (SetErrorHandler setter = FindSetter(m_library)) setter(&IgnoreError);
}

AlsaQuiet::~AlsaQuiet() {
    if (!m_library) return;
    // Null restores ALSA's own handler, so later faults of a working device still show.
    if (SetErrorHandler setter = FindSetter(m_library)) setter(nullptr);
    dlclose(m_library);
}

}  // namespace tw
