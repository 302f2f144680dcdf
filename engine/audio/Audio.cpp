/*
 * Owns the process-wide SDL_mixer device and what hangs on it: channel numbers and decoded clips.
 * Initialize opens the device or leaves the silent mode, in which the group and decode calls
 * return early. Clips are decoded at once by Prepare, or queued by PrepareSoon and taken up by an
 * end-of-frame hook. Shutdown undoes all of it, and both ends raise the generation.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

struct State {
    bool initialized = false;
    bool device = false;
    int generation = 0;
    int allocated = 0;                       // mixer channels allocated so far
    std::multimap<int, int> freeGroups;      // count -> first channel
    // Raw pointers, so a clip must go through Forget before it is destroyed.
    std::vector<AudioClip*> prepared;        // clips holding a decoded chunk
    // Weak, so waiting here does not keep a clip alive.
    std::deque<std::weak_ptr<AudioClip>> soon;  // to decode in the frames to come
    ListenerId soonHook = 0;
};
// Never destroyed: clips cached until exit still reach it from their destructors.
State& S() {
    static State* s = new State();
    return *s;
}

bool DummyDriverRequested() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

bool Audio::Initialize(bool allowDevice) {
    auto& s = S();
    if (s.initialized) Shutdown();
    s.initialized = true;
    // The first Initialize takes this from 0 to 1; a second one shuts down first, giving 3.
    ++s.generation;
    if (!allowDevice || DummyDriverRequested()) {
        Log::Info("Audio: no device, sounds are tracked silently");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no device (") + SDL_GetError() + "), sounds are tracked silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: device does not open (") + Mix_GetError() + "), sounds are tracked silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.device = true;
    // Drops the mixer's default channels so that numbering starts at 0, in step with `allocated`.
    Mix_AllocateChannels(0);
    Log::Info("Audio: device open");
    return true;
}

void Audio::Shutdown() {
    auto& s = S();
    if (s.soonHook) Application::RemoveFrameHook(s.soonHook);
    s.soonHook = 0;
    s.soon.clear();
    if (s.device) {
        // Playback stops before the chunks it reads are released, and they go before the mixer
        // closes.
        Mix_HaltChannel(-1);
        for (AudioClip* clip : s.prepared) clip->ReleaseChunk();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.prepared.clear();
    s.device = false;
    s.initialized = false;
    s.allocated = 0;
    s.freeGroups.clear();
    ++s.generation;
}

bool Audio::HasDevice() { return S().device; }
bool Audio::IsInitialized() { return S().initialized; }
int Audio::Generation() { return S().generation; }

void Audio::Forget(AudioClip& clip) {
    auto& v = S().prepared;
    v.erase(std::remove(v.begin(), v.end(), &clip), v.end());
    clip.ReleaseChunk();
}

int Audio::ReserveGroup(int count) {
    auto& s = S();
    if (!s.device || count <= 0) return -1;
    // Only a freed group of exactly this size is reused. Reserving 2 then 3 gives 0 and 2, with 5
    // allocated; once the 2 are released, the next request for 2 gets 0 again.
    if (auto it = s.freeGroups.find(count); it != s.freeGroups.end()) {
        int first = it->second;
        s.freeGroups.erase(it);
        return first;
    }
    int first = s.allocated;
    s.allocated += count;
    Mix_AllocateChannels(s.allocated);
    return first;
}

void Audio::ReleaseGroup(int group, int count) {
    auto& s = S();
    if (!s.device || group < 0) return;
    for (int i = group; i < group + count; ++i) Mix_HaltChannel(i);
    s.freeGroups.emplace(count, group);
}

bool Audio::Prepare(AudioClip& clip) {
    auto& s = S();
    if (!s.device) return false;
    if (clip.chunk_) return true;
    if (clip.encoded_.empty()) return false;
    // The stream reads the encoded bytes in place; the 1 below makes the mixer close it, even on
    // failure.
    SDL_RWops* rw = SDL_RWFromConstMem(clip.encoded_.data(), static_cast<int>(clip.encoded_.size()));
    clip.chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!clip.chunk_) return false;
    s.prepared.push_back(&clip);
    return true;
}

namespace {

void PrepareNext() {
    auto& s = S();
    while (!s.soon.empty()) {
        std::shared_ptr<AudioClip> clip = s.soon.front().lock();
        s.soon.pop_front();
        // Expired or already decoded clips cost no frame, but a failed decode does.
        if (!clip || clip->Chunk()) continue;
        if (!Audio::Prepare(*clip)) Log::Warning("Sound cannot be decoded: " + clip->Name());
        break;
    }
    if (s.soon.empty() && s.soonHook) {
        Application::RemoveFrameHook(s.soonHook);
        s.soonHook = 0;
    }
}

}  // namespace

void Audio::PrepareSoon(const std::shared_ptr<AudioClip>& clip) {
    auto& s = S();
    if (!s.device || !clip) return;
    s.soon.push_back(clip);
    // One hook serves the whole queue and is removed once that runs empty.
    if (!s.soonHook) s.soonHook = Application::AddFrameHook(FramePhase::EndOfFrame, &PrepareNext);
}

}  // namespace Engine
