#pragma once

#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"

namespace engine {

// A place sounds come from: its own clip on one main voice (Play, Stop, scheduled start and
// end, playback position) and any number of one-shots, all at the source's volume and pitch.
// Changing the volume, pitch or mute reaches every voice of the source at once, one-shots
// included. One-shots are independent of Play and Stop and of clip changes; they end on their
// own or when the source is destroyed. Every Play, PlayOneShot, Stop and PlayScheduled is
// written to the mixer's event record. The mixer must outlive the source. Main thread only.
class AudioSource {
 public:
  AudioSource(Mixer& mixer, std::string name);
  ~AudioSource();  // ends all its voices
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  const std::string& Name() const { return name_; }

  const ClipRef& Clip() const { return clip_; }
  void SetClip(ClipRef clip);  // a different clip ends the main voice
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // playback rate: 2 is an octave up and twice as fast
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);  // also for the main voice already playing
  bool Mute() const { return mute_; }
  void SetMute(bool mute);

  // Restarts the main voice with the current clip, from the position SetTime gave (else 0).
  // Without a clip nothing starts and nothing is recorded.
  void Play();
  // Ends the main voice; one-shots go on. Always recorded, playing or not.
  void Stop();
  // An independent voice heard at volumeScale × the source's volume. A null clip is an error.
  void PlayOneShot(ClipRef clip, float volumeScale = 1);
  // As Play, with the first sample at the audio clock time clockTime (now, if already past).
  void PlayScheduled(double clockTime);
  // The main voice, playing or waiting, falls silent at clockTime. No main voice: nothing.
  // Not recorded on its own: the record shows the scheduled start.
  void SetScheduledEndTime(double clockTime);

  bool IsPlaying() const;  // the main voice plays or waits for its scheduled start
  // Playback position of the main voice in seconds of its clip; while it does not play, the
  // position the next Play starts from.
  float Time() const;
  // Seeks the main voice, and is where the next Play or PlayScheduled starts.
  void SetTime(float seconds);

 private:
  void Restart(double clockTime);
  void Record(AudioEventKind kind, const ClipRef& clip, float volume, double time);

  Mixer& mixer_;
  std::string name_;
  ChannelId channel_;
  ClipRef clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  VoiceId main_ = 0;
  double startPosition_ = 0;  // seconds
};

}  // namespace engine
