/*
 * Sums voices into stereo blocks and counts the mixed frames, which is the audio clock that starts
 * and ends are measured against. Mix hands each live voice to MixVoice, which finds the part of
 * the block the voice covers and adds it through AddRuns or Resample; the sum then goes through
 * Limit. Mixing only marks a finished voice as ended: its clip is let go later, when
 * RemoveChannel, Start, Stop or SetFrame calls TakeEnded. The private helpers rely on the caller's
 * lock, as mutex_ is not recursive.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Below the knee the sum passes unchanged; above it, it bends smoothly toward 1, so that
// loud moments are squeezed rather than clipped with a click.
constexpr float kLimiterKnee = 0.9f;

float Limit(float x) {
  const float a = std::fabs(x);
  if (a <= kLimiterKnee) return x;
  const float room = 1 - kLimiterKnee;
  const float y = kLimiterKnee + room * std::tanh((a - kLimiterKnee) / room);
  return x < 0 ? -y : y;
}

// The two loops every mixed block goes through, in blocks of 8 that the compiler turns into
// vector instructions at -O2.

// to[i] += gain * in[i] for i < n.
void AddScaled(float* to, const float* in, std::int64_t n, float gain) {
  // n counts floats, not stereo frames. With n = 20, two blocks of 8 are added here and the last 4
  // floats in the tail loop.
  std::int64_t i = 0;
  for (; i + 8 <= n; i += 8) {
    float sum[8];
    for (int b = 0; b < 8; ++b)
      sum[b] = to[i + b] + gain * in[i + b];
    for (int b = 0; b < 8; ++b)
      to[i + b] = sum[b];
  }
  for (; i < n; ++i)
    to[i] += gain * in[i];
}

// Whether Limit would change any of x[0, n). A NaN counts as quiet: Limit leaves it NaN.
bool AnyAboveKnee(const float* x, std::int64_t n) {
  std::int64_t i = 0;
  float peak[8] = {};
  for (; i + 8 <= n; i += 8) {
    for (int b = 0; b < 8; ++b) {
      const float a = std::fabs(x[i + b]);
      peak[b] = peak[b] < a ? a : peak[b];
    }
  }
  bool above = false;
  for (int b = 0; b < 8; ++b)
    above |= peak[b] > kLimiterKnee;
  for (; i < n; ++i)
    above |= std::fabs(x[i]) > kLimiterKnee;
  return above;
}

}  // namespace

std::int64_t Mixer::ClockToSample(double clockTime) {
  if (std::isnan(clockTime)) return 0;
  // Far beyond any run, and small enough that the sample count cannot overflow.
  constexpr double kFar = 1e12;
  return std::llround(std::clamp(clockTime, -kFar, kFar) * kAudioRate);
}

ChannelId Mixer::AddChannel() {
  std::lock_guard lock(mutex_);
  Channel channel;
  channel.id = nextChannel_++;
  channels_.push_back(channel);
  return channel.id;
}

void Mixer::RemoveChannel(ChannelId channel) {
  // Declared before the lock so that it is destroyed after the unlock; the clips it holds are
  // released outside the mutex.
  std::vector<Voice> ended;
  std::lock_guard lock(mutex_);
  std::erase_if(channels_, [&](const Channel& c) { return c.id == channel; });
  for (Voice& v : voices_) {
    if (v.channel == channel) v.ended = true;
  }
  ended = TakeEnded();
}

void Mixer::SetChannelVolume(ChannelId channel, float volume) {
  std::lock_guard lock(mutex_);
  // A NaN fails the comparison and becomes 0.
  if (Channel* c = FindChannel(channel)) c->volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

void Mixer::SetChannelPitch(ChannelId channel, float pitch) {
  std::lock_guard lock(mutex_);
  if (Channel* c = FindChannel(channel)) c->pitch = pitch >= 0 ? pitch : 0.0f;
}

void Mixer::SetChannelMute(ChannelId channel, bool mute) {
  std::lock_guard lock(mutex_);
  if (Channel* c = FindChannel(channel)) c->mute = mute;
}

VoiceId Mixer::Start(ChannelId channel, VoiceStart start) {
  if (!start.clip) return 0;
  std::vector<Voice> ended;
  std::lock_guard lock(mutex_);
  if (!FindChannel(channel)) return 0;
  Voice v;
  v.id = nextVoice_++;
  v.channel = channel;
  v.scale = start.volumeScale >= 0 ? start.volumeScale : 0.0f;
  v.loop = start.loop;
  v.position =
      std::clamp(start.position * kAudioRate, 0.0, static_cast<double>(start.clip->Frames()));
  // A start time in the past, such as the default -1, becomes the current clock sample, so the
  // voice begins at its start position rather than partway in.
  v.startSample = std::max(samplesMixed_, ClockToSample(start.startTime));
  v.clip = std::move(start.clip);
  ended = TakeEnded();
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Mixer::Stop(VoiceId voice) {
  std::vector<Voice> ended;
  std::lock_guard lock(mutex_);
  if (Voice* v = FindVoice(voice)) v->ended = true;
  ended = TakeEnded();
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindVoice(voice)) v->loop = loop;
}

void Mixer::SetEndTime(VoiceId voice, double clockTime) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindVoice(voice)) v->endSample = ClockToSample(clockTime);
}

void Mixer::Seek(VoiceId voice, double seconds) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindVoice(voice)) {
    v->position = std::clamp(seconds * kAudioRate, 0.0, static_cast<double>(v->clip->Frames()));
  }
}

bool Mixer::IsActive(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return FindVoice(voice) != nullptr;
}

double Mixer::Position(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = FindVoice(voice);
  if (!v) return 0;
  const double frames = static_cast<double>(v->clip->Frames());
  double position = v->position;
  // The mix loops wrap only when they need the next sample, so a looping voice may rest at the
  // clip's end: frame 100 of 100 is reported as 0.
  if (v->loop && frames > 0 && position >= frames) position = std::fmod(position, frames);
  return position / kAudioRate;
}

int Mixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  {
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_) {
      if (v.ended) continue;
      const Channel* channel = FindChannel(v.channel);
      if (!channel) {
        v.ended = true;
        continue;
      }
      MixVoice(v, *channel, out, frames);
    }
    // After the loop, because MixVoice measures each voice's offset from the clock at the start of
    // the block.
    samplesMixed_ += frames;
  }
  // Most blocks stay below the knee, where Limit changes nothing.
  const size_t count = 2 * static_cast<size_t>(frames);
  if (!AnyAboveKnee(out, static_cast<std::int64_t>(count))) return;
  for (size_t i = 0; i < count; ++i)
    out[i] = Limit(out[i]);
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool Mixer::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void Mixer::MixVoice(Voice& v, const Channel& channel, float* out, int frames) const {
  if (v.endSample <= v.startSample) {  // ends before it starts: never heard
    v.ended = true;
    return;
  }
  // With 1000 samples mixed, 512 frames asked for, a start at 1200 and an end at 1300, first is
  // 200 and last is 300. Only that stretch is filled, and the voice ends with this block, since
  // 1512 is past 1300.
  const std::int64_t first = std::max<std::int64_t>(0, v.startSample - samplesMixed_);
  if (first >= frames) return;
  const long length = v.clip->Frames();
  const std::int64_t last = std::min<std::int64_t>(frames, v.endSample - samplesMixed_);
  const float gain = channel.mute ? 0.0f : channel.volume * v.scale;
  const double step = channel.pitch;
  // AddRuns adds whole clip frames, so a voice left between two frames by a pitch change or a Seek
  // stays with Resample even at pitch 1.
  if (step == 1 && v.position == std::floor(v.position)) {
    AddRuns(v, gain, out, first, last);
  } else {
    Resample(v, gain, step, out, first, last);
  }
  // An empty clip ends even when looping, as it has no frame to wrap to. At pitch 0 the position
  // stands still, so a voice inside its clip lasts until it is stopped or its end time comes.
  if (length == 0 || (!v.loop && v.position >= length) || samplesMixed_ + frames >= v.endSample) {
    v.ended = true;
  }
}

void Mixer::Resample(Voice& v, float gain, double step, float* out, std::int64_t first,
                     std::int64_t last) {
  const long length = v.clip->Frames();
  const float* s = v.clip->samples.data();
  double position = v.position;
  for (std::int64_t k = first; k < last && length > 0; ++k) {
    if (position >= length) {
      if (!v.loop) break;
      position = std::fmod(position, static_cast<double>(length));
    }
    const long i = static_cast<long>(position);
    // The last frame blends into frame 0 when looping and holds its own value otherwise. At
    // position 99.5 of a looping 100-frame clip, i is 99, j is 0 and t is 0.5.
    const long j = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
    const float t = static_cast<float>(position - static_cast<double>(i));
    out[2 * k] += gain * (s[2 * i] + t * (s[2 * j] - s[2 * i]));
    out[2 * k + 1] += gain * (s[2 * i + 1] + t * (s[2 * j + 1] - s[2 * i + 1]));
    position += step;
  }
  v.position = position;
}

void Mixer::AddRuns(Voice& v, float gain, float* out, std::int64_t first, std::int64_t last) {
  // At the clip's own rate from a whole frame, Resample's weight t is always 0 and every
  // mixed sample is a clip sample: the same sums, wraps and stops, added in runs. The music
  // is mixed so every frame, also headless.
  const long length = v.clip->Frames();
  const float* s = v.clip->samples.data();
  double position = v.position;
  for (std::int64_t k = first; k < last && length > 0;) {
    if (position >= length) {
      if (!v.loop) break;
      position = std::fmod(position, static_cast<double>(length));
    }
    const long from = static_cast<long>(position);
    // A run stops at the block's end or the clip's end, whichever is nearer. A looping 100-frame
    // clip at 90 with 30 frames to fill adds 10, wraps to 0, then adds 20.
    const std::int64_t run = std::min<std::int64_t>(last - k, length - from);
    AddScaled(out + 2 * k, s + 2 * from, 2 * run, gain);
    k += run;
    position += static_cast<double>(run);
  }
  v.position = position;
}

double Mixer::Clock() const {
  std::lock_guard lock(mutex_);
  return static_cast<double>(samplesMixed_) / kAudioRate;
}

std::int64_t Mixer::SamplesMixed() const {
  std::lock_guard lock(mutex_);
  return samplesMixed_;
}

void Mixer::SetFrame(int frame) {
  std::vector<Voice> ended;
  std::lock_guard lock(mutex_);
  frame_ = frame;
  ended = TakeEnded();
}

int Mixer::Frame() const {
  std::lock_guard lock(mutex_);
  return frame_;
}

void Mixer::Record(AudioEvent event) {
  std::lock_guard lock(mutex_);
  event.frame = frame_;
  if (events_.size() >= kMaxEvents) events_.pop_front();
  events_.push_back(std::move(event));
}

std::vector<AudioEvent> Mixer::TakeEvents() {
  std::deque<AudioEvent> taken;
  {
    // Swapping under the lock is quick; the events are moved into the vector after the unlock, so
    // the audio thread does not wait for that.
    std::lock_guard lock(mutex_);
    taken.swap(events_);
  }
  return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

const Mixer::Channel* Mixer::FindChannel(ChannelId channel) const {
  for (const Channel& c : channels_) {
    if (c.id == channel) return &c;
  }
  return nullptr;
}

Mixer::Channel* Mixer::FindChannel(ChannelId channel) {
  // as_const picks the const overload, without which this would call itself; the cast only takes
  // back the const added here.
  return const_cast<Channel*>(std::as_const(*this).FindChannel(channel));
}

const Mixer::Voice* Mixer::FindVoice(VoiceId voice) const {
  for (const Voice& v : voices_) {
    // An ended voice may still sit in voices_ until the next TakeEnded, yet its id is already
    // unknown to callers.
    if (v.id == voice && !v.ended) return &v;
  }
  return nullptr;
}

Mixer::Voice* Mixer::FindVoice(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).FindVoice(voice));
}

std::vector<Mixer::Voice> Mixer::TakeEnded() {
  std::vector<Voice> ended;
  // Erasing moves or destroys voices, so a pointer from FindVoice must not be used after this
  // call.
  auto split = std::stable_partition(voices_.begin(), voices_.end(),
                                     [](const Voice& v) { return !v.ended; });
  ended.assign(std::make_move_iterator(split), std::make_move_iterator(voices_.end()));
  voices_.erase(split, voices_.end());
  return ended;
}

}  // namespace engine
