#pragma once
// SDL2_mixer and the audio device, reached at run time.
//
// The sound libraries (SDL2_mixer, SDL2 and the forty-odd libraries they
// bring) are loaded on first use, by the sound thread, so that starting the
// program never waits for them. Only the sound thread calls them.

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform::sound {

// The library calls the sound player makes.
struct Library {
    decltype(&::SDL_SetHintWithPriority) SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_RWFromConstMem) RWFromConstMem = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
};

// The loaded library, or nullptr when it cannot be loaded (the machine then
// plays silently). Loads it on the first call.
const Library* library();

// The format the device plays in; chunks are converted to it.
struct DeviceFormat {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    bool operator==(const DeviceFormat& o) const {
        return frequency == o.frequency && format == o.format && channels == o.channels;
    }
};

// Opens the audio device with one mixing channel. Where no device opens, SDL's
// silent "dummy" driver takes its place from then on, with one warning.
// Returns false only when even that fails.
bool openDevice(const Library& lib, DeviceFormat* opened);
// Closes the device and SDL's audio altogether: no audio thread is left.
void closeDevice(const Library& lib);

}  // namespace platform::sound
