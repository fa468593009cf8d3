/*
 * Forwards a source's playback to the Mixer: the source owns one channel for its whole life, and
 * the settings kept here mirror what was sent to it. main_ names the one voice that Stop, SetLoop,
 * SetTime and the end time act on, while the ids of one-shots are dropped at once. An id of 0, or
 * of a voice that has ended, matches nothing in the mixer, so main_ is passed on unchecked.
 */
#include "engine/audio/source.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

AudioSource::AudioSource(Mixer& mixer, std::string name)
    : mixer_(mixer), name_(std::move(name)), channel_(mixer.AddChannel()) {}

AudioSource::~AudioSource() {
  mixer_.RemoveChannel(channel_);
}

void AudioSource::SetClip(ClipRef clip) {
  // The same clip again leaves the main voice running. startPosition_ survives a change of clip,
  // and Mixer::Start clamps it to the new one.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  mixer_.Stop(main_);
  main_ = 0;
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
  mixer_.SetChannelVolume(channel_, volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch >= 0 ? pitch : 0.0f;
  mixer_.SetChannelPitch(channel_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  mixer_.SetLoop(main_, loop);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  mixer_.SetChannelMute(channel_, mute);
}

void AudioSource::Play() {
  if (!clip_) return;
  Record(AudioEventKind::Play, clip_, volume_, mixer_.Clock());
  Restart(-1);
}

void AudioSource::PlayScheduled(double clockTime) {
  if (!clip_) return;
  // A time already past is logged as now: 5 asked for at clock 8 is recorded as 8.
  Record(AudioEventKind::Scheduled, clip_, volume_, std::max(clockTime, mixer_.Clock()));
  Restart(clockTime);
}

void AudioSource::Restart(double clockTime) {
  mixer_.Stop(main_);
  main_ = mixer_.Start(channel_, {.clip = clip_,
                                  .volumeScale = 1,
                                  .loop = loop_,
                                  .position = startPosition_,
                                  .startTime = clockTime});
  // Used up by this start, so the next Play begins at 0 unless SetTime is called again.
  startPosition_ = 0;
}

void AudioSource::Stop() {
  Record(AudioEventKind::Stop, clip_, volume_, mixer_.Clock());
  mixer_.Stop(main_);
  main_ = 0;
  startPosition_ = 0;
}

void AudioSource::PlayOneShot(ClipRef clip, float volumeScale) {
  if (!clip) {
    Log::Error("audio: " + name_ + ": PlayOneShot without a clip");
    return;
  }
  // Recorded first, because the next statement moves the clip away and Record reads its name. The
  // volume logged is the scale alone, not multiplied by the source's volume.
  Record(AudioEventKind::OneShot, clip, volumeScale, mixer_.Clock());
  mixer_.Start(channel_, {.clip = std::move(clip), .volumeScale = volumeScale});
}

void AudioSource::SetScheduledEndTime(double clockTime) {
  mixer_.SetEndTime(main_, clockTime);
}

bool AudioSource::IsPlaying() const {
  return mixer_.IsActive(main_);
}

float AudioSource::Time() const {
  if (mixer_.IsActive(main_)) return static_cast<float>(mixer_.Position(main_));
  return static_cast<float>(startPosition_);
}

void AudioSource::SetTime(float seconds) {
  startPosition_ = seconds >= 0 ? seconds : 0.0;
  // The clip's end in double, so that a position past it starts no last stray sample.
  if (clip_)
    startPosition_ = std::min(startPosition_, static_cast<double>(clip_->Frames()) / kAudioRate);
  mixer_.Seek(main_, startPosition_);
}

void AudioSource::Record(AudioEventKind kind, const ClipRef& clip, float volume, double time) {
  mixer_.Record({.source = name_,
                 .clip = clip ? clip->name : std::string(),
                 .kind = kind,
                 .volume = volume,
                 .pitch = pitch_,
                 .time = time});
}

}  // namespace engine
