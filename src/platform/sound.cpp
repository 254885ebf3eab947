#include "platform/sound.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/game_timer.h"
#include "platform/sound_library.h"

namespace platform {

namespace {

// One reserved channel: a new sound halts the one that plays.
constexpr int SoundChannel = 0;

// Calls `done` once, after the first paint of a window has run to its end,
// or when the window goes before it was painted.
class PaintWatcher : public QObject {
public:
    PaintWatcher(QWidget& window, std::function<void()> done) : QObject(&window), m_done(std::move(done)) {
        window.installEventFilter(this);
    }
    ~PaintWatcher() override {
        if (m_done) m_done();
    }
    void done() {
        if (!m_done) return;
        std::exchange(m_done, nullptr)();
        deleteLater();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The paint has begun; the queued call runs once it is over.
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, &PaintWatcher::done);
        return false;
    }

private:
    std::function<void()> m_done;
};

// What the user-interface thread asks of the sound thread.
struct Command {
    enum Kind {
        Prepare,       // keep `waves` converted ahead of use; opens the device
        Play,          // play `wave`, looping or once; opens the device
        Stop,          // silence; needs no device
        CheckSilence,  // one more SilenceCheckMs gone by: close the device once silent long enough
        Report,        // nothing to do: the state is reported afresh
        Quit,          // let go of everything and end; never queued
    };
    Kind kind;
    QByteArray wave = {};
    bool loop = false;
    std::vector<QByteArray> waves = {};
};

// What the sound thread reports after each command.
struct SoundState {
    bool deviceOpen = false;
    const char* playing = nullptr;  // the image's data, or nullptr when silent
    bool looped = false;
};

// The one meeting point of the two threads, all of it under one mutex: the
// commands the user-interface thread hands over, the hold until the first
// paint, and the state the sound thread reported last. Neither side holds
// the mutex while it waits for anything else, so handing over a command
// never waits for a device.
class CommandQueue {
public:
    // The user-interface thread's side.

    void push(Command command) {
        {
            const std::lock_guard lock(m_mutex);
            pushLocked(std::move(command));
        }
        m_changed.notify_all();
    }

    // While held, the sound thread neither loads the library nor opens the
    // device nor converts images; what needs none of these is carried out.
    void hold() {
        const std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release() {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
            m_waitingForRelease = false;  // from now on, a report waits for the thread again
        }
        m_changed.notify_all();
    }

    // Waits until every command handed over so far has been carried out, or
    // until the sound thread waits for the hold to end, then reports the
    // state after the last command carried out.
    SoundState report() {
        std::unique_lock lock(m_mutex);
        if (m_commands.empty() || m_commands.back().kind != Command::Report) pushLocked({Command::Report});
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_waitingForRelease || m_carriedOut == m_pushed; });
        return m_state;
    }

    // Every command has been carried out and the device is closed: there is
    // no silence left to time. Never waits for the sound thread.
    bool atRest() {
        const std::lock_guard lock(m_mutex);
        return m_carriedOut == m_pushed && !m_state.deviceOpen;
    }

    // The sound thread ends at its next step, held or not; nothing that
    // waits is carried out.
    void quit() {
        {
            const std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_changed.notify_all();
    }

    // The sound thread's side.

    // The next command, once there is one. With `idleWork` the thread has
    // something of its own to do meanwhile: nothing is returned as soon as no
    // command waits and the queue is not held.
    std::optional<Command> take(bool idleWork) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_quit || !m_commands.empty() || (idleWork && !m_held); });
        if (m_quit) return Command{Command::Quit};
        if (m_commands.empty()) return std::nullopt;
        Command command = std::move(m_commands.front());
        m_commands.pop_front();
        return command;
    }

    // Waits until the hold has ended; false when the thread is to end instead.
    bool waitForRelease() {
        std::unique_lock lock(m_mutex);
        if (m_held) {
            m_waitingForRelease = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_quit || !m_held; });
            m_waitingForRelease = false;
        }
        return !m_quit;
    }

    // A later play or stop waits: a sound started now would be replaced at once.
    bool soundAskedLater() {
        const std::lock_guard lock(m_mutex);
        for (const Command& command : m_commands)
            if (command.kind == Command::Play || command.kind == Command::Stop) return true;
        return false;
    }

    void carriedOut(const SoundState& state) {
        {
            const std::lock_guard lock(m_mutex);
            ++m_carriedOut;
            m_state = state;
        }
        m_changed.notify_all();
    }

private:
    void pushLocked(Command command) {
        m_commands.push_back(std::move(command));
        ++m_pushed;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Command> m_commands;
    bool m_held = false;
    bool m_waitingForRelease = false;  // the sound thread, in the middle of a command, until the hold ends
    bool m_quit = false;
    std::uint64_t m_pushed = 0;
    std::uint64_t m_carriedOut = 0;
    SoundState m_state;
};

// The sound thread. It alone loads the sound library and owns the mixer,
// the device and the images converted for it; it learns what to do from the
// queue and tells what it did through it. Between commands, while the device
// is open, it converts the prepared images one by one.
class SoundThread {
public:
    explicit SoundThread(CommandQueue& queue) : m_queue(queue), m_thread([this] { run(); }) {}
    ~SoundThread() {
        m_queue.quit();
        m_thread.join();
    }
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

private:
    void run() {
        for (;;) {
            std::optional<Command> command = m_queue.take(m_open && !m_toConvert.empty());
            if (!command) {
                convertNext();
                continue;
            }
            if (command->kind == Command::Quit) return letGo();
            carryOut(*command);
            m_queue.carriedOut(state());
        }
    }

    void carryOut(const Command& command) {
        switch (command.kind) {
            case Command::Prepare: return prepare(command.waves);
            case Command::Play: return play(command.wave, command.loop);
            case Command::Stop: return stop();
            case Command::CheckSilence: return checkSilence();
            case Command::Report:
            case Command::Quit: return;
        }
    }

    void prepare(const std::vector<QByteArray>& waves) {
        m_silentMs = 0;
        m_prepared.insert(m_prepared.end(), waves.begin(), waves.end());
        m_toConvert.insert(m_toConvert.end(), waves.begin(), waves.end());
        openDevice();
    }

    // A sound asked for while the device was closed starts as soon as it is
    // open, unless a later request already waits to replace it.
    void play(const QByteArray& wave, bool loop) {
        m_silentMs = 0;
        if (!openDevice() || m_queue.soundAskedLater()) return;
        m_lib->HaltChannel(SoundChannel);
        m_playing = {};
        Mix_Chunk* chunk = chunkFor(wave);
        if (chunk && m_lib->PlayChannel(SoundChannel, chunk, loop ? -1 : 0) == SoundChannel) {
            m_playing = wave;
            m_looped = loop;
        }
    }

    void stop() {
        m_silentMs = 0;
        if (m_open) m_lib->HaltChannel(SoundChannel);
        m_playing = {};
    }

    // Once the machine has been silent long enough, the device closes.
    void checkSilence() {
        if (!m_open) return;
        m_silentMs = m_lib->Playing(SoundChannel) ? 0 : m_silentMs + SilenceCheckMs;
        if (m_silentMs >= SilenceBeforeCloseMs) closeDevice();
    }

    SoundState state() const {
        if (!m_open || m_playing.isNull() || !m_lib->Playing(SoundChannel)) return {m_open, nullptr, false};
        return {true, m_playing.constData(), m_looped};
    }

    // Whether the device is open; opens it when it is not. Where no device,
    // not even the silent one, can be had, every sound from then on is silent.
    bool openDevice() {
        if (m_open) return true;
        if (m_unavailable || !m_queue.waitForRelease()) return false;
        if (!m_lib) {
            m_lib = sound::library();
            if (!m_lib) qWarning("The sound library could not be loaded: the machine plays silently.");
        }
        sound::DeviceFormat format;
        if (!m_lib || !sound::openDevice(*m_lib, &format)) {
            m_unavailable = true;
            return false;
        }
        m_open = true;
        m_silentMs = 0;
        if (!(format == m_format)) {
            // Images converted for another format are converted afresh.
            freeChunks();
            m_toConvert.assign(m_prepared.begin(), m_prepared.end());
            m_format = format;
        }
        return true;
    }

    void closeDevice() {
        sound::closeDevice(*m_lib);
        m_open = false;
        m_playing = {};
    }

    void letGo() {
        if (!m_lib) return;
        if (m_open) m_lib->HaltChannel(SoundChannel);
        freeChunks();
        if (m_open) closeDevice();
    }

    // A converted image is kept with the image itself, so that its data, the
    // key, cannot be freed and reused by another image while it is kept.
    struct Converted {
        QByteArray wave;
        Mix_Chunk* chunk;
    };
    using Key = std::pair<const char*, qsizetype>;
    static Key keyOf(const QByteArray& wave) { return {wave.constData(), wave.size()}; }

    // The image in the device's format, converted on first need.
    Mix_Chunk* chunkFor(const QByteArray& wave) {
        auto it = m_chunks.find(keyOf(wave));
        if (it != m_chunks.end()) return it->second.chunk;
        Mix_Chunk* chunk = convert(wave);
        if (chunk) m_chunks.emplace(keyOf(wave), Converted{wave, chunk});
        return chunk;
    }
    Mix_Chunk* convert(const QByteArray& wave) const {
        if (wave.isEmpty()) return nullptr;
        SDL_RWops* rw = m_lib->RWFromConstMem(wave.constData(), static_cast<int>(wave.size()));
        return rw ? m_lib->LoadWAV_RW(rw, 1) : nullptr;
    }
    void convertNext() {
        const QByteArray wave = m_toConvert.front();
        m_toConvert.pop_front();
        chunkFor(wave);
    }
    void freeChunks() {
        for (auto& [key, converted] : m_chunks) m_lib->FreeChunk(converted.chunk);
        m_chunks.clear();
    }

    CommandQueue& m_queue;
    const sound::Library* m_lib = nullptr;
    bool m_open = false;
    bool m_unavailable = false;
    sound::DeviceFormat m_format;
    std::map<Key, Converted> m_chunks;
    std::vector<QByteArray> m_prepared;
    std::deque<QByteArray> m_toConvert;
    QByteArray m_playing;  // null when silent
    bool m_looped = false;
    int m_silentMs = 0;
    std::thread m_thread;  // last: starts once everything it uses is there
};

// The hook that observes the requests; empty unless a test installs one.
// Kept apart from the player so that installing it starts no sound thread.
SoundRequestHook& requestHook() {
    static SoundRequestHook hook;
    return hook;
}

// The user-interface thread's side: it shows each request to the hook, hands
// it to the sound thread and times the silence, but reads nothing of the
// sound thread's state except through the queue.
class SoundPlayer {
public:
    static SoundPlayer& instance() {
        static SoundPlayer player;
        return player;
    }

    void play(const QByteArray& wave, bool loop) {
        observe({wave.constData(), loop});
        ask({Command::Play, wave, loop});
    }
    void stop() {
        observe({nullptr, false});
        ask({Command::Stop});
    }
    void prepare(const std::vector<QByteArray>& waves) { ask({Command::Prepare, {}, false, waves}); }

    void holdUntilPainted(QWidget& window) {
        m_queue.hold();
        // Released by the paint or by the timer, whichever comes first.
        auto* watcher = new PaintWatcher(window, [this] { m_queue.release(); });
        auto* limit = new GameTimer(HoldForPaintMs, watcher);
        QObject::connect(limit, &GameTimer::timeout, watcher, &PaintWatcher::done);
        limit->setEnabled(true);
    }

    SoundState state() { return m_queue.report(); }

private:
    SoundPlayer() : m_silence(new GameTimer(SilenceCheckMs)) {
        // The timer lives as long as the program: it may tick on the clock
        // in use up to the end, whatever is destroyed first.
        QObject::connect(m_silence, &GameTimer::timeout, [this] { timeSilence(); });
    }

    static void observe(const SoundRequest& request) {
        if (const SoundRequestHook& hook = requestHook()) hook(request);
    }

    // A request starts the silence afresh: the ticks count from it.
    void ask(Command command) {
        m_queue.push(std::move(command));
        if (m_silence->isEnabled())
            m_silence->restart();
        else
            m_silence->setEnabled(true);
    }

    // Each tick while the device may be open tells the sound thread that
    // another SilenceCheckMs has gone by; at rest the timer stops.
    void timeSilence() {
        if (m_queue.atRest())
            m_silence->setEnabled(false);
        else
            m_queue.push({Command::CheckSilence});
    }

    CommandQueue m_queue;
    GameTimer* m_silence;
    SoundThread m_thread{m_queue};  // last: ends before the queue goes
};

}  // namespace

void PlayWave(const QByteArray& wave, bool loop) { SoundPlayer::instance().play(wave, loop); }
void StopSound() { SoundPlayer::instance().stop(); }
void PrepareSounds(const std::vector<QByteArray>& waves) { SoundPlayer::instance().prepare(waves); }
void holdSoundUntilPainted(QWidget& window) { SoundPlayer::instance().holdUntilPainted(window); }
void setSoundRequestHook(SoundRequestHook hook) { requestHook() = std::move(hook); }
const char* playingWave() { return SoundPlayer::instance().state().playing; }
bool playingLooped() { return SoundPlayer::instance().state().looped; }
bool soundDeviceOpen() { return SoundPlayer::instance().state().deviceOpen; }

}  // namespace platform
