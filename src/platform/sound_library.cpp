#include "platform/sound_library.h"

#include <QtGlobal>
#include <alsa/error.h>
#include <dlfcn.h>

namespace platform::sound {

namespace {

template <typename F>
bool bind(void* handle, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

Library load() {
    Library lib;
    void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!mixer) return {};
    // SDL2's own symbols are found through SDL2_mixer, which depends on it.
    const bool complete =
        bind(mixer, "SDL_SetHintWithPriority", lib.SetHint) && bind(mixer, "SDL_InitSubSystem", lib.InitSubSystem) &&
        bind(mixer, "SDL_QuitSubSystem", lib.QuitSubSystem) && bind(mixer, "SDL_RWFromConstMem", lib.RWFromConstMem) &&
        bind(mixer, "Mix_OpenAudio", lib.OpenAudio) && bind(mixer, "Mix_CloseAudio", lib.CloseAudio) &&
        bind(mixer, "Mix_QuerySpec", lib.QuerySpec) && bind(mixer, "Mix_AllocateChannels", lib.AllocateChannels) &&
        bind(mixer, "Mix_LoadWAV_RW", lib.LoadWAV_RW) && bind(mixer, "Mix_FreeChunk", lib.FreeChunk) &&
        bind(mixer, "Mix_PlayChannel", lib.PlayChannel) && bind(mixer, "Mix_HaltChannel", lib.HaltChannel) &&
        bind(mixer, "Mix_Playing", lib.Playing);
    if (!complete) return {};
    lib.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);  // SIGINT and SIGTERM stay the program's
    return lib;
}

// ALSA prints an error for each step of a device it cannot open; while the
// devices are tried those errors are expected and say nothing to the player.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Quiets ALSA while it lives, where ALSA is present.
class QuietAlsa {
public:
    QuietAlsa() {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa && bind(alsa, "snd_lib_error_set_handler", m_setHandler)) m_setHandler(ignoreAlsaError);
    }
    ~QuietAlsa() {
        if (m_setHandler) m_setHandler(nullptr);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    decltype(&::snd_lib_error_set_handler) m_setHandler = nullptr;
};

bool openAudio(const Library& lib) {
    if (lib.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (lib.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        lib.QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

const Library* library() {
    static const Library lib = load();
    return lib.OpenAudio ? &lib : nullptr;
}

bool openDevice(const Library& lib, DeviceFormat* opened) {
    const QuietAlsa quiet;
    bool open = openAudio(lib);
    if (!open) {
        // No usable device: the silent driver plays from now on.
        lib.SetHint(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = openAudio(lib);
        qWarning("No sound device could be opened: the machine plays silently.");
    }
    if (!open) return false;
    lib.AllocateChannels(1);
    lib.QuerySpec(&opened->frequency, &opened->format, &opened->channels);
    return true;
}

void closeDevice(const Library& lib) {
    lib.CloseAudio();
    lib.QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sound
