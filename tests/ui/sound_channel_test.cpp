// The stone sound's channels: loading, readiness and playing, with or without a sound
// device. Where no device or sound server exists (as on a build machine) the loads fail
// quickly and every play is silent; with a device the resource loads.

#include <QCoreApplication>
#include <QMediaDevices>
#include <QTest>
#include <thread>

#include "game/game_state.h"
#include "game/settings.h"
#include "support/recording_view.h"
#include "ui/sound_channel.h"

namespace quorlan {

class SoundChannelTest : public QObject {
    Q_OBJECT
  private slots:
    void loads_the_stone_sound_when_a_device_exists();
    void refuses_what_is_not_its_sound();
    void stays_silent_when_not_loaded();
    void plays_through_the_game_record();
};

void SoundChannelTest::loads_the_stone_sound_when_a_device_exists() {
    const bool has_device = !QMediaDevices::defaultAudioOutput().isNull();
    SoundChannel channel1;
    SoundChannel channel2;
    QCOMPARE(channel1.load_wave_resource(kStoneSoundResource), has_device);
    QCOMPARE(channel1.is_ready(), has_device);
    if (!has_device) return;
    QVERIFY(channel2.load_wave_resource(kStoneSoundResource));
    channel1.play(0, false);
    channel2.play(1u << 30, false);  // past the end: starts at the end, plays nothing
    QTest::qWait(150);
}

void SoundChannelTest::refuses_what_is_not_its_sound() {
    SoundChannel channel;
    QVERIFY(!channel.load_wave_resource(151));
    QVERIFY(!channel.is_ready());
    const uint8_t not_a_wave[] = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    QVERIFY(!channel.load_wave(not_a_wave));
    QVERIFY(!channel.is_ready());
}

void SoundChannelTest::stays_silent_when_not_loaded() {
    testing::RecordingView view;
    SoundChannel channel;
    channel.play(0, false);
    channel.play(0, true);
    QCoreApplication::processEvents();
    QVERIFY(!channel.is_ready());
    QVERIFY(view.pane().empty());
    QVERIFY(view.boxes().empty());
}

void SoundChannelTest::plays_through_the_game_record() {
    // Loaded or not, the announcement plays without waiting and without a word to the
    // log, from the window thread and from a worker.
    testing::RecordingView view;
    SoundChannel channel1;
    SoundChannel channel2;
    channel1.load_wave_resource(kStoneSoundResource);
    channel2.load_wave_resource(kStoneSoundResource);
    const int id = add_stone_sound_listener(channel1, channel2);
    settings.bSound = 1;
    play_stone_sound(1);
    play_stone_sound(2);
    play_stone_sound(3);
    std::thread worker([] { play_stone_sound(2); });
    worker.join();
    QCoreApplication::processEvents();
    remove_listener(id);
    QVERIFY(view.pane().empty());
    QVERIFY(view.boxes().empty());
}

}  // namespace quorlan

QTEST_GUILESS_MAIN(quorlan::SoundChannelTest)
#include "sound_channel_test.moc"
