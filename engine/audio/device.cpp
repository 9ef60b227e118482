/*
 * Turns clips into sample buffers in the opened device's own format and plays them on numbered
 * SDL_mixer channels. open() reads back the rate, format and channel count that samplesOf()
 * converts each clip to. start() takes the lowest channel not marked in busy_ and returns its
 * number, by which the caller pauses, levels and halts it. A channel stays taken until halt(),
 * even when its clip has run out.
 */
#include "engine/audio/device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/clip_info.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace engine::audio {
namespace {

constexpr int kWantedRate = 44100;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

}  // namespace

std::unique_ptr<Device> Device::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kWantedRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<Device> d(new Device());
    // The device may have opened with other values than those asked for, so the real ones are
    // kept.
    Mix_QuerySpec(&d->rate_, &d->format_, &d->channels_);
    d->busy_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), false);
    d->loops_.assign(d->busy_.size(), false);
    return d;
}

Device::~Device() {
    // Halting comes first, so that no channel still reads a chunk while it is freed.
    Mix_HaltChannel(-1);
    for (auto& [info, s] : samples_)
        if (s.chunk) Mix_FreeChunk(s.chunk);  // the bytes are ours: a quick-loaded chunk does not own them
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Device::prepare(const ClipLibrary& library) {
    for (const auto& [name, clip] : library.clips())
        samplesOf(clip);
}

Device::Samples* Device::samplesOf(const Clip& clip) {
    const ClipInfo* info = clip.info().get();
    if (auto it = samples_.find(info); it != samples_.end()) return it->second.chunk ? &it->second : nullptr;
    // The entry exists before anything can fail: a clip that cannot be made stays cached with a
    // null chunk and is not synthesized again.
    Samples& s = samples_[info];
    s.clip = clip;
    std::vector<float> mono = synthesize(info->recipe, rate_);
    SDL_AudioCVT cvt;
    if (mono.empty() || SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, channels_, rate_) < 0) {
        log::warning("audio: clip \"" + info->name + "\" cannot be made for this device");
        return nullptr;
    }
    std::size_t length = mono.size() * sizeof(float);
    // SDL converts in place and may need len_mult times the input size on the way.
    s.bytes.resize(length * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(s.bytes.data(), mono.data(), length);
    cvt.buf = s.bytes.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log::warning("audio: clip \"" + info->name + "\" cannot be made for this device: " + SDL_GetError());
        return nullptr;
    }
    s.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk points into s.bytes, which must not be resized from here on; adding other clips to
    // the map does not move it.
    s.chunk = Mix_QuickLoad_RAW(s.bytes.data(), static_cast<Uint32>(s.bytes.size()));
    return s.chunk ? &s : nullptr;
}

int Device::start(const Clip& clip, bool loop, int level) {
    Samples* s = samplesOf(clip);
    if (!s) return -1;
    std::size_t channel = 0;
    while (channel < busy_.size() && busy_[channel])
        ++channel;
    if (channel == busy_.size()) {
        if (busy_.size() >= kMostChannels) return -1;
        // Doubles the channels, 32 to 64 to 128 to 256; channel, still the old size, is then the
        // first new one.
        busy_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(busy_.size() * 2))),
                     false);
        loops_.resize(busy_.size(), false);
        if (channel >= busy_.size()) return -1;
    }
    int ch = static_cast<int>(channel);
    // Set before playing, so that the clip does not begin at the level the channel's last voice
    // left.
    Mix_Volume(ch, level);
    if (Mix_PlayChannel(ch, s->chunk, loop ? -1 : 0) < 0) return -1;
    busy_[channel] = true;
    loops_[channel] = loop;
    return ch;
}

void Device::halt(int channel) {
    Mix_HaltChannel(channel);
    busy_[static_cast<std::size_t>(channel)] = false;
}

void Device::pause(int channel) {
    Mix_Pause(channel);
}
void Device::resume(int channel) {
    Mix_Resume(channel);
}
void Device::setLevel(int channel, int level) {
    Mix_Volume(channel, level);
}

int Device::channelsPlaying() const {
    return Mix_Playing(-1);
}
bool Device::channelPaused(int channel) const {
    return Mix_Paused(channel) != 0;
}
int Device::channelLevel(int channel) const {
    return Mix_Volume(channel, -1);
}

}  // namespace engine::audio
