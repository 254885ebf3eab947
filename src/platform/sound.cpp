#include "platform/sound.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <condition_variable>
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

struct Request {
    QByteArray wave;
    bool loop;
};

// The mixer's state is shared by the caller's thread (the user-interface
// thread: requests and the silence timer) and the sound thread (opening and
// closing the device, converting images ahead of use); one mutex guards it.
// Only the sound thread opens or closes the device, and the caller touches
// the mixer only while the device is open, so the caller never waits for a
// device, a failed one included.
class Mixer {
public:
    static Mixer& instance() {
        static Mixer mixer;
        return mixer;
    }

    void play(const QByteArray& wave, bool loop) {
        m_log.push_back({wave.constData(), loop});
        {
            const std::lock_guard lock(m_mutex);
            if (m_open) {
                playNow(wave, loop);
            } else if (!m_unavailable) {
                m_pending = Request{wave, loop};
                wantDevice();
            }
        }
        keepAwake();
    }

    void stop() {
        m_log.push_back({nullptr, false});
        {
            const std::lock_guard lock(m_mutex);
            m_pending.reset();
            if (m_open) m_lib->HaltChannel(SoundChannel);
            m_playing = nullptr;
        }
        keepAwake();
    }

    void prepare(const std::vector<QByteArray>& waves) {
        {
            const std::lock_guard lock(m_mutex);
            for (const QByteArray& wave : waves) {
                m_prepared.push_back(wave);
                m_toConvert.push_back(wave);
            }
            wantDevice();
        }
        keepAwake();
    }

    void holdUntilPainted(QWidget& window) {
        {
            const std::lock_guard lock(m_mutex);
            m_held = true;
        }
        // Released by the paint or by the timer, whichever comes first.
        auto* watcher = new PaintWatcher(window, [this] { release(); });
        auto* limit = new GameTimer(HoldForPaintMs, watcher);
        QObject::connect(limit, &GameTimer::timeout, watcher, &PaintWatcher::done);
        limit->setEnabled(true);
    }

    const char* playing() {
        std::unique_lock lock(m_mutex);
        waitSettled(lock);
        if (!m_open || !m_playing || !m_lib->Playing(SoundChannel)) return nullptr;
        return m_playing;
    }
    bool looped() { return playing() && m_looped; }
    bool deviceOpen() {
        std::unique_lock lock(m_mutex);
        waitSettled(lock);
        return m_open;
    }

    std::vector<SoundRequest> m_log;  // the caller's thread only

private:
    Mixer() : m_silence(new GameTimer(SilenceCheckMs)) {
        // The timer lives as long as the program: it may tick on the clock
        // in use up to the end, whatever is destroyed first.
        QObject::connect(m_silence, &GameTimer::timeout, [this] { checkSilence(); });
        m_worker = std::thread([this] { run(); });
    }
    ~Mixer() {
        {
            const std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_changed.notify_all();
        m_worker.join();
        if (!m_lib) return;
        if (m_open) m_lib->HaltChannel(SoundChannel);
        for (auto& [key, chunk] : m_chunks) m_lib->FreeChunk(chunk);
        if (m_open) sound::closeDevice(*m_lib);
    }

    // Asks the sound thread for the device (mutex held).
    void wantDevice() {
        if (m_unavailable) return;
        m_wantOpen = true;
        m_changed.notify_all();
    }

    // A request starts the silence afresh; the timer runs while the device is wanted.
    void keepAwake() {
        m_silentMs = 0;
        if (m_silence->isEnabled())
            m_silence->restart();
        else
            m_silence->setEnabled(true);
    }

    // Each tick of the silence timer: once the machine has been silent long
    // enough, the device closes and the timer stops.
    void checkSilence() {
        const std::lock_guard lock(m_mutex);
        if (!m_wantOpen) {
            m_silence->setEnabled(false);
            return;
        }
        const bool sounding = m_pending || (m_open && m_lib->Playing(SoundChannel));
        m_silentMs = sounding ? 0 : m_silentMs + SilenceCheckMs;
        if (m_silentMs < SilenceBeforeCloseMs) return;
        m_wantOpen = false;
        m_changed.notify_all();
        m_silence->setEnabled(false);
    }

    void release() {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_changed.notify_all();
    }

    // While the sound thread is held back nothing changes: that is settled too.
    void waitSettled(std::unique_lock<std::mutex>& lock) {
        m_changed.wait(lock, [this] { return !m_busy && (m_held || m_wantOpen == m_open); });
    }

    // Starts the sound on the open device (mutex held).
    void playNow(const QByteArray& wave, bool loop) {
        m_lib->HaltChannel(SoundChannel);
        m_playing = nullptr;
        Mix_Chunk* chunk = chunkFor(wave);
        if (chunk && m_lib->PlayChannel(SoundChannel, chunk, loop ? -1 : 0) == SoundChannel) {
            m_playing = wave.constData();
            m_looped = loop;
        }
    }

    using Key = std::pair<const char*, qsizetype>;
    static Key keyOf(const QByteArray& wave) { return {wave.constData(), wave.size()}; }

    // The image in the device's format, converted on first need (mutex held).
    Mix_Chunk* chunkFor(const QByteArray& wave) {
        auto it = m_chunks.find(keyOf(wave));
        if (it != m_chunks.end()) return it->second;
        Mix_Chunk* chunk = convert(wave);
        if (chunk) m_chunks.emplace(keyOf(wave), chunk);
        return chunk;
    }
    Mix_Chunk* convert(const QByteArray& wave) const {
        if (wave.isEmpty()) return nullptr;
        SDL_RWops* rw = m_lib->RWFromConstMem(wave.constData(), static_cast<int>(wave.size()));
        return rw ? m_lib->LoadWAV_RW(rw, 1) : nullptr;
    }

    // The sound thread: opens and closes the device as asked, then converts
    // the prepared images one by one while the device is open. It sleeps
    // while there is nothing to do.
    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] {
                return m_quit || (!m_held && (m_wantOpen != m_open || (m_open && !m_toConvert.empty())));
            });
            if (m_quit) return;
            if (m_wantOpen && !m_open)
                openDevice(lock);
            else if (!m_wantOpen && m_open)
                closeDevice(lock);
            else
                convertNext(lock);
            m_changed.notify_all();
        }
    }

    void openDevice(std::unique_lock<std::mutex>& lock) {
        m_busy = true;
        lock.unlock();
        if (!m_lib) {
            m_lib = sound::library();
            if (!m_lib) qWarning("The sound library could not be loaded: the machine plays silently.");
        }
        sound::DeviceFormat format;
        const bool open = m_lib && sound::openDevice(*m_lib, &format);
        lock.lock();
        m_busy = false;
        if (!open) {
            // Nothing can play: every request is taken and stays silent.
            m_unavailable = true;
            m_wantOpen = false;
            m_pending.reset();
            return;
        }
        m_open = true;
        if (!(format == m_format)) {
            // Images converted for another format are converted afresh.
            for (auto& [key, chunk] : m_chunks) m_lib->FreeChunk(chunk);
            m_chunks.clear();
            m_toConvert.assign(m_prepared.begin(), m_prepared.end());
            m_format = format;
        }
        if (m_pending) playNow(m_pending->wave, m_pending->loop);
        m_pending.reset();
    }

    void closeDevice(std::unique_lock<std::mutex>& lock) {
        m_open = false;
        m_playing = nullptr;
        m_busy = true;
        lock.unlock();
        sound::closeDevice(*m_lib);
        lock.lock();
        m_busy = false;
    }

    void convertNext(std::unique_lock<std::mutex>& lock) {
        const QByteArray wave = m_toConvert.front();
        m_toConvert.pop_front();
        if (m_chunks.count(keyOf(wave))) return;
        lock.unlock();
        Mix_Chunk* chunk = convert(wave);  // the device stays open: only this thread closes it
        lock.lock();
        if (chunk && !m_chunks.emplace(keyOf(wave), chunk).second) m_lib->FreeChunk(chunk);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_worker;
    const sound::Library* m_lib = nullptr;  // set by the sound thread before the device first opens
    bool m_wantOpen = false;
    bool m_open = false;
    bool m_busy = false;  // the sound thread opens or closes the device
    bool m_unavailable = false;
    bool m_held = false;  // until the first paint
    bool m_quit = false;
    std::optional<Request> m_pending;  // asked for while the device was not open
    const char* m_playing = nullptr;
    bool m_looped = false;
    sound::DeviceFormat m_format;
    std::map<Key, Mix_Chunk*> m_chunks;
    std::vector<QByteArray> m_prepared;
    std::deque<QByteArray> m_toConvert;
    GameTimer* m_silence;  // the caller's thread only, with m_silentMs
    int m_silentMs = 0;
};

}  // namespace

void PlayWave(const QByteArray& wave, bool loop) { Mixer::instance().play(wave, loop); }
void StopSound() { Mixer::instance().stop(); }
void PrepareSounds(const std::vector<QByteArray>& waves) { Mixer::instance().prepare(waves); }
void holdSoundUntilPainted(QWidget& window) { Mixer::instance().holdUntilPainted(window); }
const std::vector<SoundRequest>& soundLog() { return Mixer::instance().m_log; }
void clearSoundLog() { Mixer::instance().m_log.clear(); }
const char* playingWave() { return Mixer::instance().playing(); }
bool playingLooped() { return Mixer::instance().looped(); }
bool soundDeviceOpen() { return Mixer::instance().deviceOpen(); }

}  // namespace platform
