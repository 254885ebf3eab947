#include "platform/sound.h"

#include <QtGlobal>
#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <cstdlib>
#include <map>

namespace platform {

namespace {

// One reserved channel: a new sound halts the one that plays.
constexpr int SoundChannel = 0;

// ALSA prints an error for each step of a device it cannot open; while the
// devices are tried those errors are expected and say nothing to the player.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class Mixer {
public:
    static Mixer& instance() {
        static Mixer mixer;
        return mixer;
    }

    void play(const QByteArray& wave, bool loop) {
        m_log.push_back({wave.constData(), loop});
        if (!m_open) return;
        Mix_HaltChannel(SoundChannel);
        m_playing = nullptr;
        Mix_Chunk* chunk = chunkFor(wave);
        if (!chunk) return;
        if (Mix_PlayChannel(SoundChannel, chunk, loop ? -1 : 0) == SoundChannel) {
            m_playing = wave.constData();
            m_looped = loop;
        }
    }

    void stop() {
        m_log.push_back({nullptr, false});
        if (m_open) Mix_HaltChannel(SoundChannel);
        m_playing = nullptr;
    }

    const char* playing() const {
        if (!m_open || !m_playing || !Mix_Playing(SoundChannel)) return nullptr;
        return m_playing;
    }
    bool looped() const { return playing() && m_looped; }

    std::vector<SoundRequest> m_log;

private:
    Mixer() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT and SIGTERM stay the program's
        snd_lib_error_set_handler(ignoreAlsaError);
        m_open = openAudio();
        if (!m_open) {
            // No usable device: fall back to the silent driver.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            m_open = openAudio();
            qWarning("No sound device could be opened: the machine plays silently.");
        }
        snd_lib_error_set_handler(nullptr);
        if (m_open) {
            Mix_AllocateChannels(1);
        }
    }
    ~Mixer() {
        if (!m_open) return;
        Mix_HaltChannel(SoundChannel);
        for (auto& [key, chunk] : m_chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static bool openAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    // The images live as long as the program; each is decoded once.
    Mix_Chunk* chunkFor(const QByteArray& wave) {
        const auto key = std::make_pair(wave.constData(), wave.size());
        auto it = m_chunks.find(key);
        if (it != m_chunks.end()) return it->second;
        if (wave.isEmpty()) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(wave.constData(), static_cast<int>(wave.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk) m_chunks.emplace(key, chunk);
        return chunk;
    }

    bool m_open = false;
    const char* m_playing = nullptr;
    bool m_looped = false;
    std::map<std::pair<const char*, qsizetype>, Mix_Chunk*> m_chunks;
};

}  // namespace

void PlayWave(const QByteArray& wave, bool loop) { Mixer::instance().play(wave, loop); }
void StopSound() { Mixer::instance().stop(); }
const std::vector<SoundRequest>& soundLog() { return Mixer::instance().m_log; }
void clearSoundLog() { Mixer::instance().m_log.clear(); }
const char* playingWave() { return Mixer::instance().playing(); }
bool playingLooped() { return Mixer::instance().looped(); }

}  // namespace platform
