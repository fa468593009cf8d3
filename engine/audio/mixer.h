#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/audio/audio_event.h"
#include "engine/audio/clip.h"

namespace engine {

using ChannelId = std::uint32_t;  // 0 is no channel
using VoiceId = std::uint64_t;    // 0 is no voice; ids are never reused

// How a voice starts.
struct VoiceStart {
  ClipRef clip;
  float volumeScale = 1;  // times the channel's volume; may exceed 1, below 0 is 0
  bool loop = false;
  double position = 0;    // seconds into the clip, clamped to it
  double startTime = -1;  // audio clock time of its first sample; a time already past is now
};

// Mixes voices into interleaved stereo float at kAudioRate and keeps the audio clock.
// Voices belong to channels (one per source): a channel's volume, pitch and mute apply to all
// its voices from the next mixed sample on. Every public call locks one mutex, so that the
// audio device's thread can pull Mix while the main thread starts and stops sounds.
class Mixer {
 public:
  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  ChannelId AddChannel();
  void RemoveChannel(ChannelId channel);                   // ends its voices
  void SetChannelVolume(ChannelId channel, float volume);  // clamped to [0, 1]
  void SetChannelPitch(ChannelId channel, float pitch);    // playback rate; below 0 is 0
  void SetChannelMute(ChannelId channel, bool mute);       // silent, but voices go on

  // Returns 0, and starts nothing, when the channel is unknown or the clip is null.
  VoiceId Start(ChannelId channel, VoiceStart start);
  void Stop(VoiceId voice);
  void SetLoop(VoiceId voice, bool loop);
  // The voice is silent from the clock sample nearest to clockTime on, and then ends.
  void SetEndTime(VoiceId voice, double clockTime);
  void Seek(VoiceId voice, double seconds);  // clamped to the clip
  bool IsActive(VoiceId voice) const;        // playing, or waiting for its scheduled start
  double Position(VoiceId voice) const;      // seconds into its clip; 0 once it has ended
  int ActiveVoices() const;

  // Fills out with `frames` stereo frames and advances the clock by `frames` samples.
  // The sum of the voices is limited softly to [-1, 1]. While paused: silence, and neither
  // the clock nor any voice moves, so that everything goes on where it stood.
  void Mix(float* out, int frames);
  void SetPaused(bool paused);
  bool Paused() const;
  double Clock() const;  // seconds: samples mixed / kAudioRate
  std::int64_t SamplesMixed() const;
  static std::int64_t ClockToSample(double clockTime);  // nearest sample; NaN is 0

  // The event record. The frame loop sets the frame number each frame; Record stamps it.
  void SetFrame(int frame);
  int Frame() const;
  void Record(AudioEvent event);
  std::vector<AudioEvent> TakeEvents();  // the events since the previous take, oldest first

  // A record nobody takes (a windowed run without dumps) keeps only the newest events.
  static constexpr size_t kMaxEvents = 10000;

 private:
  struct Channel {
    ChannelId id = 0;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
  };
  struct Voice {
    VoiceId id = 0;
    ChannelId channel = 0;
    ClipRef clip;
    float scale = 1;
    bool loop = false;
    bool ended = false;
    double position = 0;  // in clip frames
    std::int64_t startSample = 0;
    std::int64_t endSample = INT64_MAX;
  };

  // Lock held by the caller for all of these.
  const Channel* FindChannel(ChannelId channel) const;
  Channel* FindChannel(ChannelId channel);
  const Voice* FindVoice(VoiceId voice) const;
  Voice* FindVoice(VoiceId voice);
  void MixVoice(Voice& voice, const Channel& channel, float* out, int frames) const;
  // Add the voice into out[first, last) and move its position on.
  static void Resample(Voice& voice, float gain, double step, float* out, std::int64_t first,
                       std::int64_t last);
  static void AddRuns(Voice& voice, float gain, float* out, std::int64_t first,
                      std::int64_t last);  // step 1 from a whole clip frame
  // Moves ended voices out, so that the caller drops their clips after unlocking and the audio
  // thread never frees memory.
  std::vector<Voice> TakeEnded();

  mutable std::mutex mutex_;
  std::vector<Channel> channels_;
  std::vector<Voice> voices_;
  ChannelId nextChannel_ = 1;
  VoiceId nextVoice_ = 1;
  std::int64_t samplesMixed_ = 0;
  int frame_ = 0;
  bool paused_ = false;
  std::deque<AudioEvent> events_;
};

}  // namespace engine
