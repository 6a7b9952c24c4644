#pragma once
// The stone click. Two channels hold the same sound so that the human's click and the
// computer's can overlap; the game record's stone_sound announcement picks the channel.

#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

namespace quorlan {

// The embedded stone click.
constexpr int kStoneSoundResource = 150;

// One channel: the samples of one sound, copied in once, and the sink that plays them.
// Load it on the window thread (its sink lives and plays there); play may be called from
// any thread and only posts the start to the window thread, so it never blocks.
// Invariants: is_ready() holds exactly when the shared output device, the sink and a
// non-empty copy of the samples all exist; a channel that failed to load stays silent
// for the rest of the run, and so does one with enabled 0. The output device is shared
// by all channels and forgotten with the last of them. Failures are reported only by
// the results of the loads, never to the user or the log.
class SoundChannel {
  public:
    SoundChannel();
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Loads one of the program's own WAVE resources (only 150 exists); false if there is
    // no such resource or load_wave fails.
    bool load_wave_resource(int number);
    // Finds the default output device if none is known yet, parses the RIFF bytes and
    // makes the sink; true only if every step succeeded. The bytes are copied.
    bool load_wave(std::span<const uint8_t> bytes);
    // Plays the sound from a byte position (at most sample_bytes) once, or looping.
    // Playing again while the sound plays restarts it.
    void play(uint32_t position, bool loop);
    bool is_ready() const;

    int32_t enabled = 1;

  private:
    bool create_buffer();
    void start_playing(uint32_t position);

    // Everything below is touched on the window thread only, except ready, which play
    // reads on any thread.
    QObject window_thread;  // where play posts the start
    QByteArray samples;
    uint32_t sample_bytes = 0;
    QAudioFormat format;
    QBuffer source;
    std::unique_ptr<QAudioSink> buffer;
    bool looping = false;
    std::atomic<bool> ready{false};
};

// Registers with the game record: stone_sound(1) plays channel1 and stone_sound(2)
// channel2, from position 0, once. Returns the listener id.
int add_stone_sound_listener(SoundChannel& channel1, SoundChannel& channel2);

}  // namespace quorlan
