#include "ui/sound_channel.h"

#include <QMediaDevices>
#include <algorithm>
#include <optional>

#include "game/game_state.h"
#include "ui/wave_file.h"

// WAVE resource 150, embedded from resources/sound/stone.wav.
extern const unsigned char quorlan_wave_150[];
extern const std::size_t quorlan_wave_150_size;

namespace quorlan {
namespace {

// The output device shared by every channel: found by the first successful load and
// forgotten with the last channel. Touched only on the window thread.
std::optional<QAudioDevice> output_device;
int channel_count = 0;

std::optional<QAudioFormat> audio_format(const WaveFormat& wave) {
    constexpr uint16_t kPcm = 1;
    if (wave.format_tag != kPcm || wave.channels == 0 || wave.samples_per_sec == 0) return std::nullopt;
    QAudioFormat f;
    switch (wave.bits_per_sample) {
        case 8:
            f.setSampleFormat(QAudioFormat::UInt8);
            break;
        case 16:
            f.setSampleFormat(QAudioFormat::Int16);
            break;
        case 32:
            f.setSampleFormat(QAudioFormat::Int32);
            break;
        default:
            return std::nullopt;
    }
    f.setChannelCount(wave.channels);
    f.setSampleRate(static_cast<int>(std::min<uint32_t>(wave.samples_per_sec, INT32_MAX)));
    return f;
}

}  // namespace

SoundChannel::SoundChannel() {
    ++channel_count;
}

SoundChannel::~SoundChannel() {
    ready = false;
    buffer.reset();
    if (--channel_count == 0) output_device.reset();
}

bool SoundChannel::load_wave_resource(int number) {
    if (number != kStoneSoundResource) return false;
    return load_wave({quorlan_wave_150, quorlan_wave_150_size});
}

bool SoundChannel::load_wave(std::span<const uint8_t> bytes) {
    // Qt keeps its own list of devices and answers at once; a missing device or a sound
    // server that is not running gives a null device, and waiting would not bring one.
    if (!output_device) {
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        output_device = device;
    }
    const std::optional<WaveData> wave = parse_wave(bytes);
    if (!wave) return false;
    const std::optional<QAudioFormat> wave_format = audio_format(wave->format);
    if (!wave_format || wave->samples.empty()) return false;

    ready = false;
    buffer.reset();
    source.close();
    format = *wave_format;
    samples = QByteArray(reinterpret_cast<const char*>(wave->samples.data()),
                         static_cast<qsizetype>(wave->samples.size()));
    sample_bytes = static_cast<uint32_t>(wave->samples.size());
    source.setBuffer(&samples);
    source.open(QIODevice::ReadOnly);
    ready = create_buffer();
    return ready;
}

bool SoundChannel::create_buffer() {
    buffer.reset();
    if (!output_device || !output_device->isFormatSupported(format)) return false;
    buffer = std::make_unique<QAudioSink>(*output_device, format);
    // Looping restarts from the beginning whenever the samples run out; queued, so the
    // sink is not restarted from inside its own notification.
    QObject::connect(
        buffer.get(), &QAudioSink::stateChanged, buffer.get(),
        [this](QAudio::State state) {
            if (state == QAudio::IdleState && looping) {
                source.seek(0);
                buffer->start(&source);
            }
        },
        Qt::QueuedConnection);
    return true;
}

bool SoundChannel::is_ready() const {
    return ready;
}

void SoundChannel::play(uint32_t position, bool loop) {
    if (!is_ready() || enabled == 0) return;
    // Direct on the window thread; from the worker, posted to it without waiting.
    QMetaObject::invokeMethod(
        &window_thread,
        [this, position, loop] {
            if (!buffer) return;
            looping = loop;
            start_playing(std::min(position, sample_bytes));
        },
        Qt::AutoConnection);
}

void SoundChannel::start_playing(uint32_t position) {
    buffer->stop();
    source.seek(position);
    buffer->start(&source);
    const QAudio::Error error = buffer->error();
    if (error != QAudio::OpenError && error != QAudio::FatalError) return;
    // The device went away under the sink (the sound server restarted): a new sink, once.
    ready = create_buffer();
    if (!ready) return;
    source.seek(position);
    buffer->start(&source);
}

int add_stone_sound_listener(SoundChannel& channel1, SoundChannel& channel2) {
    GameListener listener;
    listener.stone_sound = [&channel1, &channel2](int channel) {
        if (channel == 1) channel1.play(0, false);
        if (channel == 2) channel2.play(0, false);
    };
    return add_listener(std::move(listener));
}

}  // namespace quorlan
